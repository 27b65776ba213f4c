// InitPlayer, AdvanceTick and the effects of a row and of the ticks between rows.
#include <algorithm>

#include "music/module.h"
#include "music/player.h"

namespace kirna {

// StartPlaying resets this record through InitPlayer; from then on AdvanceTick and the cell and
// effect code below change it in place.
PlayerRecord PlayerState;
uint16_t mixRate = 16000;
// Indexed by period and filled by InitPlayer from mixRate, so a later change of mixRate needs
// another InitPlayer.
uint16_t StepTable[kHighestPeriod + 1];

// Periods fall from entry to entry, one semitone each; the arpeggio search relies on that order
// and adds semitones as index steps.
const uint16_t PeriodTable[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // octave 1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // octave 2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // octave 3
};

// Half a sine wave, 32 entries peaking at 255; Vibrato supplies the sign for the other half.
const uint8_t VibratoTable[32] = {0,   25,  50,  74,  98,  120, 142, 162, 180, 197, 212,
                                  225, 236, 244, 250, 254, 255, 254, 250, 244, 236, 225,
                                  212, 197, 180, 162, 142, 120, 98,  74,  50,  25};

namespace {

constexpr int kLastPeriodIndex = 35;
constexpr int kDefaultSpeed = 6;
// 3,615,744 / period source bytes per second: period 428 plays 8,448 bytes a second.
constexpr uint32_t kPeriodClock = 3615744;

enum Command : uint8_t {
  kArpeggio = 0x0, kSlideUp = 0x1, kSlideDown = 0x2, kTonePorta = 0x3, kVibrato = 0x4,
  kTonePortaVolumeSlide = 0x5, kVibratoVolumeSlide = 0x6, kSampleOffset = 0x9,
  kVolumeSlide = 0xA, kPositionJump = 0xB, kSetVolume = 0xC, kPatternBreak = 0xD, kSetSpeed = 0xF,
};

// Every step comes from StepTable; a period outside it (a note above 856, a tone
// portamento towards one) plays at the nearest period the table holds.
uint16_t StepFor(int period) { return StepTable[std::clamp(period, 0, kHighestPeriod)]; }

// A sample header may carry a volume above 64; the volume table stops at 64.
uint8_t ChannelVolume(uint16_t volume) { return uint8_t(std::min<uint16_t>(volume, 64)); }

// The order positions that play: the order list has 128 entries whatever the song
// length byte says.
uint8_t PlayedSongLength() { return std::min<uint8_t>(ModuleData.songLength, kOrderCount); }

// Moves the period towards portaTarget and stops exactly on it: from 428 to 404 at speed 10 it
// goes 418, 408, 404.
void TonePortamento(ChannelState& c, uint8_t speed) {
  if (c.period == c.portaTarget) return;
  if (c.period > c.portaTarget) c.period = int16_t(std::max(c.period - speed, int(c.portaTarget)));
  else c.period = int16_t(std::min(c.period + speed, int(c.portaTarget)));
  c.step = StepFor(c.period);
}

// Bits 2 to 6 of vibratoPos index the half wave and bit 7 gives the sign. With speed 4 and depth 8
// from position 0, the position becomes 16, the entry is 98, and 98 * 8 >> 7 bends the period by
// 6. Only step changes, so the swing stays centred on the unaltered period.
void Vibrato(ChannelState& c, uint8_t parameter) {
  const int speed = parameter >> 4, depth = parameter & 0x0F;
  c.vibratoPos = uint8_t(c.vibratoPos + speed * 4);
  int delta = (VibratoTable[(c.vibratoPos >> 2) & 31] * depth) >> 7;
  if (c.vibratoPos >= 128) delta = -delta;
  c.step = StepFor(std::clamp(c.period + delta, kLowestPeriod, kHighestPeriod));
}

}  // namespace

// Needs mixRate set first. The full tickCounter means that the first row is read on the sixth
// AdvanceTick, and row starts past the end so that this read fetches the pattern of order 0.
void InitPlayer() {
  PlayerState = PlayerRecord{};
  PlayerState.orderPos = 0;
  PlayerState.speed = kDefaultSpeed;
  PlayerState.tickCounter = kDefaultSpeed;
  PlayerState.row = kRowsPerPattern;
  PlayerState.breakRow = 0;
  PlayerState.samplesPerTick = uint16_t(mixRate / 50);

  // At 16,000 Hz q is 225 and n 57,600, so period 428 gets step 134, about 0.52 source bytes per
  // output sample. Entry 0 is stored apart because the loop divides by p.
  const uint16_t q = uint16_t(kPeriodClock / std::max<uint16_t>(mixRate, 1));
  const uint32_t n = uint32_t(q) * 256;
  StepTable[0] = uint16_t(n);
  for (uint32_t p = 1; p <= kHighestPeriod; ++p) StepTable[p] = uint16_t(n / p);
}

// A row lasts `speed` ticks: one reads the cells, the others run only TickEffects.
void AdvanceTick() {
  PlayerRecord& s = PlayerState;
  if (--s.tickCounter != 0) {
    for (ChannelState& c : s.channels) TickEffects(c);
    return;
  }
  s.tickCounter = s.speed;
  // True at the end of a pattern and also after a jump or break, which push row here to force a
  // new pattern.
  if (s.row >= kRowsPerPattern) {
    const uint8_t songLength = PlayedSongLength();
    if (s.orderPos >= songLength) {
      // The loader stores 127 for an unusable restart byte, which for a shorter song is past the
      // end and so stops it.
      s.orderPos = ModuleData.restartPos;
      if (s.orderPos >= songLength) return;  // the song has ended
    }
    if (!ModuleData.patterns) return;
    // The loader refuses songs whose patterns exceed one 16-bit read, so this offset fits in 16
    // bits.
    s.patternPos = ModuleData.patterns + uint16_t(ModuleData.orders[s.orderPos] * kPatternBytes +
                                                  s.breakRow * kRowBytes);
    s.playedOrderPos = s.orderPos;
    s.row = s.breakRow;
    s.breakRow = 0;
    // From here on orderPos names the next pattern, which is why a position jump can simply
    // overwrite it and the branch below subtracts 1.
    ++s.orderPos;
  } else {
    s.playedOrderPos = uint8_t(s.orderPos - 1);
  }
  s.playedRow = s.row;
  ++s.rowsPlayed;
  ++s.row;
  // Channel order matters: each call moves the shared patternPos on by one cell, and four calls
  // bring it to the next row.
  for (ChannelState& c : s.channels) ProcessCell(c);
}

// The sample number is split over bytes 0 and 2. Cell 01 AC 1C 20 gives period 1ACh = 428, sample
// 1, command Ch and parameter 20h, a volume of 32.
void ProcessCell(ChannelState& c) {
  PlayerRecord& s = PlayerState;
  const uint8_t* cell = s.patternPos;
  s.patternPos += kCellBytes;
  const int period = ((cell[0] & 0x0F) << 8) | cell[1];
  const int sample = (cell[0] & 0xF0) | (cell[2] >> 4);
  const uint8_t command = cell[2] & 0x0F;
  uint8_t parameter = cell[3];
  c.effect = uint16_t((command << 8) | parameter);

  // Numbers above 31 name no sample the module describes: they change nothing.
  if (sample != 0 && sample <= kSampleCount) {
    // A sample number without a note swaps the data and volume but keeps the playing position.
    const int n = sample - 1;
    c.volume = ChannelVolume(ModuleData.sampleVolume[n]);
    c.sampleData = ModuleData.sampleData[n];
    c.length = ModuleData.sampleLength[n];
    c.repeatStart = ModuleData.repeatStart[n];
    c.repeatLength = ModuleData.repeatLength[n];
  }
  if (period != 0) {
    c.portaTarget = int16_t(period);
    // With tone portamento the note is only a target; the old one keeps sounding from where it is.
    if (command != kTonePorta) {
      c.period = int16_t(period);
      c.step = StepFor(period);
      c.position = 0;
    }
  }
  // Command 0 is arpeggio only with a nonzero parameter; 000 is an empty effect.
  if (command == 0 && parameter == 0) return;

  switch (command) {
    case kArpeggio: {
      // A period below the table (B-3) arpeggiates from B-3; notes past B-3 stay at B-3.
      int base = kLastPeriodIndex;
      // Finds the first table period not above the channel's. Period 428 with parameter 47h gives
      // base 12, then entries 16 and 19: periods 428, 339 and 285.
      for (int i = 0; i <= kLastPeriodIndex; ++i) {
        if (PeriodTable[i] <= uint16_t(c.period)) {
          base = i;
          break;
        }
      }
      const int x = parameter >> 4, y = parameter & 0x0F;
      c.arpSteps[0] = StepFor(PeriodTable[base]);
      c.arpSteps[1] = StepFor(PeriodTable[std::min(base + x, kLastPeriodIndex)]);
      c.arpSteps[2] = StepFor(PeriodTable[std::min(base + y, kLastPeriodIndex)]);
      c.arpIndex = 0;
      break;
    }
    case kTonePorta:
      // Zero repeats the last speed. The effect is rewritten because TickEffects takes its
      // parameter from there.
      if (parameter == 0) parameter = c.portaSpeed;
      c.portaSpeed = parameter;
      c.effect = uint16_t((command << 8) | parameter);
      break;
    case kVibrato:
      // Speed and depth are remembered separately: 60h after 48h becomes 68h.
      if ((parameter & 0x0F) == 0) parameter |= c.vibratoParam & 0x0F;
      if ((parameter & 0xF0) == 0) parameter |= c.vibratoParam & 0xF0;
      c.vibratoParam = parameter;
      c.effect = uint16_t((command << 8) | parameter);
      if (period != 0) c.vibratoPos = 0;
      break;
    case kSampleOffset:
      if (parameter == 0) parameter = c.offsetParam;
      c.offsetParam = parameter;
      // Runs after a note has zeroed the position, so the offset wins; 10h starts at byte 4,096.
      c.position = uint16_t(parameter * 256);
      break;
    case kPositionJump:
      // breakRow is left alone, so a jump and a break in the same row combine in either channel
      // order.
      s.orderPos = parameter;
      s.row = kRowsPerPattern;
      break;
    case kSetVolume:
      c.volume = ChannelVolume(parameter);
      break;
    case kPatternBreak: {
      // Two decimal digits taken at face value can name rows 64..165; the tracker
      // starts such a pattern at its first row.
      const int breakRow = (parameter >> 4) * 10 + (parameter & 0x0F);
      s.breakRow = uint8_t(breakRow < kRowsPerPattern ? breakRow : 0);
      s.row = kRowsPerPattern;
      break;
    }
    case kSetSpeed:
      if (parameter == 0) break;
      if (parameter < 32) {
        s.speed = parameter;
        // AdvanceTick has already loaded the old speed, so this makes the new one count from the
        // current row.
        s.tickCounter = parameter;
      } else {
        // Multiplying by 103/256 approximates 2/5: tempo 125 gives 50 ticks a second, 320 samples
        // at 16,000 Hz. The smallest tempo, 32, gives 12, so the divisor is never zero.
        s.samplesPerTick = uint16_t(mixRate / ((parameter * 103) >> 8));
      }
      break;
    default:
      break;  // 1, 2, 5, 6, 7, 8, A, E act between rows or not at all
  }
}

void TickEffects(ChannelState& c) {
  const uint8_t p = uint8_t(c.effect & 0xFF);
  switch (c.effect >> 8) {
    case kArpeggio:
      if (c.effect == 0) return;
      c.step = c.arpSteps[c.arpIndex];
      c.arpIndex = uint16_t(c.arpIndex == 2 ? 0 : c.arpIndex + 1);
      return;
    case kSlideUp:
      c.period = int16_t(std::max(c.period - p, kLowestPeriod));
      c.step = StepFor(c.period);
      return;
    case kSlideDown:
      c.period = int16_t(std::min(c.period + p, kHighestPeriod));
      c.step = StepFor(c.period);
      return;
    case kTonePorta:
      TonePortamento(c, p);
      return;
    case kVibrato:
      Vibrato(c, p);
      return;
    case kTonePortaVolumeSlide:
      VolumeSlide(c, p);
      // The parameter belongs to the volume slide here, so the portamento uses its remembered
      // speed.
      TonePortamento(c, c.portaSpeed);
      return;
    case kVibratoVolumeSlide:
      VolumeSlide(c, p);
      Vibrato(c, c.vibratoParam);
      return;
    case kVolumeSlide:
      VolumeSlide(c, p);
      return;
    default:
      return;
  }
}

// Down first, then up, each with its own limit: volume 2 with parameter 35h drops to 0 and ends at
// 3.
void VolumeSlide(ChannelState& c, uint8_t parameter) {
  int volume = std::max(int(c.volume) - (parameter & 0x0F), 0);
  volume = std::min(volume + (parameter >> 4), 64);
  c.volume = uint8_t(volume);
}

}  // namespace kirna
