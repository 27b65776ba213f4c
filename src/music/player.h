// The sequencer: song position, tempo and the state of the four channels that the
// mixer plays. It has no clock: the mixer calls AdvanceTick once per samplesPerTick
// output samples.
#pragma once

#include <cstdint>

namespace kirna {

constexpr int kChannelCount = 4;
constexpr int kLowestPeriod = 113;   // B-3
constexpr int kHighestPeriod = 856;  // C-1, the last StepTable entry

struct ChannelState {
  const uint8_t* sampleData = nullptr;
  uint16_t position = 0;
  uint16_t length = 0;
  uint16_t repeatStart = 0;
  uint16_t repeatLength = 0;
  uint8_t volume = 0;
  uint8_t fraction = 0;
  int16_t period = 0;
  uint16_t step = 0;       // 8.8 fixed point source bytes per output sample
  uint16_t effect = 0;     // command in the high byte, parameter in the low byte
  int16_t portaTarget = 0;
  uint8_t portaSpeed = 0;
  uint8_t vibratoPos = 0;
  uint8_t vibratoParam = 0;
  uint8_t offsetParam = 0;
  uint16_t arpSteps[3] = {};
  uint16_t arpIndex = 0;
};

struct PlayerRecord {
  uint8_t orderPos = 0;
  uint8_t speed = 0;
  uint8_t tickCounter = 0;
  uint8_t row = 0;
  uint8_t breakRow = 0;
  uint16_t samplesPerTick = 0;
  const uint8_t* patternPos = nullptr;
  ChannelState channels[kChannelCount];
  // Bookkeeping for tools that follow the song: the order position and row of the last
  // row read, and how many rows have been read since InitPlayer.
  uint8_t playedOrderPos = 0;
  uint8_t playedRow = 0;
  uint32_t rowsPlayed = 0;
};

extern PlayerRecord PlayerState;
extern uint16_t mixRate;
extern uint16_t StepTable[kHighestPeriod + 1];
extern const uint16_t PeriodTable[36];
extern const uint8_t VibratoTable[32];

void InitPlayer();
void AdvanceTick();
// One channel and the next cell at PlayerState.patternPos (which it advances by 4).
void ProcessCell(ChannelState& channel);
void TickEffects(ChannelState& channel);
void VolumeSlide(ChannelState& channel, uint8_t parameter);

}  // namespace kirna
