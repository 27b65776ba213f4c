// The mixer: four channels into 8-bit unsigned mono at mixRate, one sequencer tick at a
// time, handed out on request.
#pragma once

#include <cstdint>

#include "music/player.h"

namespace kirna {

constexpr int kTickBufferBytes = 4096;
constexpr uint8_t kSilence = 0x80;

struct MixerRecord {
  uint16_t tickReadPosition = 0;
  uint16_t tickSamplesLeft = 0;
  uint8_t TickBuffer[kTickBufferBytes] = {};
  // Row = volume 0..64, column = sample byte: the byte's share at that volume, a quarter
  // of its amplitude at full volume, so four channels never overflow a byte.
  int8_t VolumeTable[65][256] = {};
};

extern MixerRecord MixerState;

void InitMixer();
// Fills exactly `count` bytes at `destination` with the next output samples.
void GetSamples(uint8_t* destination, uint16_t count);
// Adds one channel to `count` bytes at `destination` and stores its new position.
void MixChannel(ChannelState& channel, uint8_t* destination, uint16_t count);

}  // namespace kirna
