// GetSamples, MixChannel and the volume table.
//
// The play position is handled as one 24-bit number (position x 256 + fraction), so one
// add moves both parts with the carry. Rather than testing the end on every output byte,
// MixChannel works out how many bytes it can make before the next end or loop wrap and
// runs a loop without tests over them; the bytes it reads and the order of wraps are
// those of a byte-by-byte test.
#include <algorithm>
#include <cstring>

#include "music/mixer.h"
#include "music/player.h"

namespace kirna {

MixerRecord MixerState;

namespace {

constexpr uint32_t kPositionMask = 0xFFFFFF;  // 16.8: the position wraps at 65,536

// Output bytes from `pos` (16.8) that stay below `end` (16.8): ceil((end - pos) / step).
uint32_t BytesBefore(uint32_t pos, uint32_t end, uint32_t step, uint32_t most) {
  if (pos >= end) return 0;
  if (step == 0) return most;
  const uint32_t n = (end - pos + step - 1) / step;
  return n < most ? n : most;
}

// The run without tests: `count` reads at pos, pos + step, ... (all inside the sample).
// Four bytes a pass; the sample, the volume row and the output never overlap.
uint32_t Run(const uint8_t* __restrict data, const int8_t* __restrict volumeRow, uint8_t* __restrict out,
             uint32_t count, uint32_t pos, uint32_t step) {
  for (uint32_t passes = count / 4; passes > 0; --passes) {
    const uint32_t p1 = pos + step, p2 = p1 + step, p3 = p2 + step;
    const int8_t a = volumeRow[data[pos >> 8]], b = volumeRow[data[p1 >> 8]];
    const int8_t c = volumeRow[data[p2 >> 8]], d = volumeRow[data[p3 >> 8]];
    out[0] = uint8_t(out[0] + a);
    out[1] = uint8_t(out[1] + b);
    out[2] = uint8_t(out[2] + c);
    out[3] = uint8_t(out[3] + d);
    out += 4;
    pos = p3 + step;
  }
  for (uint32_t rest = count % 4; rest > 0; --rest) {
    *out = uint8_t(*out + volumeRow[data[pos >> 8]]);
    ++out;
    pos += step;
  }
  return pos;
}

// A sample played once, up to `length` bytes. A step that carries the position past
// 65,535 wraps it to the start of the sample, and the sample reads on from there: only a
// position at or past the end stops it.
uint32_t PlayOnce(const uint8_t* data, const int8_t* volumeRow, uint8_t* out, uint32_t count, uint32_t pos,
                  uint32_t step, uint32_t length) {
  while (count > 0 && (pos >> 8) < length) {
    const uint32_t n = BytesBefore(pos, length << 8, step, count);
    pos = Run(data, volumeRow, out, n, pos, step) & kPositionMask;
    out += n;
    count -= n;
  }
  return pos;
}

}  // namespace

void InitMixer() {
  MixerState.tickReadPosition = 0;
  MixerState.tickSamplesLeft = 0;
  for (int v = 0; v <= 64; ++v) {
    for (int b = 0; b < 256; ++b) {
      const int s = b < 128 ? b : b - 256;
      // The high byte of the 16-bit product: a shift of a negative number rounds down.
      MixerState.VolumeTable[v][b] = int8_t((s * v) >> 8);
    }
  }
}

void MixChannel(ChannelState& c, uint8_t* destination, uint16_t count) {
  // A sample the loader did not keep (shorter than 16 bytes) has no bytes: silence.
  if (!c.sampleData) return;
  const int8_t* volumeRow = MixerState.VolumeTable[std::min<uint8_t>(c.volume, 64)];
  const uint32_t step = c.step;
  const uint32_t length = c.length;
  uint32_t pos = (uint32_t(c.position) << 8) | c.fraction;
  uint8_t* out = destination;
  uint32_t left = count;

  if (c.repeatLength <= 2) {
    pos = PlayOnce(c.sampleData, volumeRow, out, left, pos, step, length);
  } else {
    // The loop is held inside the sample: a loop end past the sample's last byte ends
    // at the sample's end, and a loop starting at or past the end plays once.
    uint32_t loopEnd = std::min<uint32_t>(uint16_t(c.repeatStart + c.repeatLength), length);
    if (uint16_t(c.repeatStart + c.repeatLength) < c.repeatStart) loopEnd = length;  // 16-bit wrap
    if (c.repeatStart >= loopEnd) {
      pos = PlayOnce(c.sampleData, volumeRow, out, left, pos, step, length);
    } else {
      const uint32_t loopLength = loopEnd - c.repeatStart;
      while (left > 0) {
        if ((pos >> 8) >= loopEnd) {
          pos -= loopLength << 8;
          // Still past the sample (a sample offset far beyond the loop): fold it into
          // the loop rather than read outside the sample.
          if ((pos >> 8) >= length)
            pos = ((c.repeatStart + ((pos >> 8) - c.repeatStart) % loopLength) << 8) | (pos & 0xFF);
        }
        // Inside the loop: every byte up to the loop end. Still past it (an offset
        // beyond the loop, one loop length taken off per byte): one byte at a time.
        const uint32_t n = (pos >> 8) < loopEnd ? BytesBefore(pos, loopEnd << 8, step, left) : 1;
        pos = Run(c.sampleData, volumeRow, out, n, pos, step) & kPositionMask;
        out += n;
        left -= n;
      }
    }
  }
  c.position = uint16_t(pos >> 8);
  c.fraction = uint8_t(pos & 0xFF);
}

void GetSamples(uint8_t* destination, uint16_t count) {
  MixerRecord& m = MixerState;
  do {
    if (m.tickSamplesLeft == 0) {
      // The tick buffer holds 4,096 bytes; an empty tick would never end.
      const uint16_t tickSamples = std::clamp<uint16_t>(PlayerState.samplesPerTick, 1, kTickBufferBytes);
      m.tickReadPosition = 0;
      m.tickSamplesLeft = tickSamples;
      std::memset(m.TickBuffer, kSilence, tickSamples);
      for (ChannelState& c : PlayerState.channels) MixChannel(c, m.TickBuffer, tickSamples);
      AdvanceTick();
    }
    const uint16_t n = std::min(count, m.tickSamplesLeft);
    std::memcpy(destination, m.TickBuffer + m.tickReadPosition, n);
    destination += n;
    m.tickReadPosition = uint16_t(m.tickReadPosition + n);
    m.tickSamplesLeft = uint16_t(m.tickSamplesLeft - n);
    count = uint16_t(count - n);
  } while (count > 0);
}

}  // namespace kirna
