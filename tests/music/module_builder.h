// Builds four-channel modules in memory, in either header layout, for tests, the fuzz
// seeds and the benchmarks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kirna::testing {

// Sizes and loop points are in 16-bit words, the unit the module header stores. Build() goes by
// lengthWords and not by data.size(), so data with lengthWords left at 0 writes no sample bytes.
struct SampleSpec {
  uint16_t lengthWords = 0;
  uint8_t volume = 64;
  uint16_t repeatStartWords = 0;
  uint16_t repeatLengthWords = 0;
  std::vector<uint8_t> data;  // padded with zeros (or cut) to lengthWords x 2 bytes
};

struct ModuleBuilder {
  // "M.K." or "FLT4" give the 31-sample layout; anything else the 15-sample one.
  std::string signature = "M.K.";
  uint8_t songLength = 1;
  uint8_t restartByte = 127;
  std::array<uint8_t, 128> orders{};
  std::vector<std::array<uint8_t, 1024>> patterns;
  // With the 15-sample layout, Build() ignores slots 15 to 30.
  std::array<SampleSpec, 31> samples{};

  bool longLayout() const { return signature == "M.K." || signature == "FLT4"; }
  // Scans all 128 orders, even those past songLength. Orders {0, 2} give 3 patterns; a pattern
  // numbered above the highest order is not written.
  int patternCount() const { return *std::max_element(orders.begin(), orders.end()) + 1; }

  // Rows take 16 bytes, so row 1, channel 2 is at offset 24. Row must stay within 0..63 and
  // channel within 0..3. A later call that grows `patterns` can invalidate the pointer.
  uint8_t* Cell(int pattern, int row, int channel) {
    if (int(patterns.size()) <= pattern) patterns.resize(pattern + 1, std::array<uint8_t, 1024>{});
    return patterns[pattern].data() + row * 16 + channel * 4;
  }
  void SetCell(int pattern, int row, int channel, int sample, int period, int command = 0, int parameter = 0) {
    // The sample number is split across bytes 0 and 2, and the period keeps 12 bits: sample 1 at
    // period 428 (0x1AC) gives 01 AC 10 00.
    uint8_t* c = Cell(pattern, row, channel);
    c[0] = uint8_t((sample & 0xF0) | ((period >> 8) & 0x0F));
    c[1] = uint8_t(period & 0xFF);
    c[2] = uint8_t(((sample & 0x0F) << 4) | (command & 0x0F));
    c[3] = uint8_t(parameter);
  }

  std::vector<uint8_t> Build() const {
    const int sampleSlots = longLayout() ? 31 : 15;
    // 20 title bytes, 30 per sample slot, 2 + 128 for the song, and 4 for the signature in the
    // long layout: 20 + 930 + 130 + 4 = 1084, or 20 + 450 + 130 = 600.
    std::vector<uint8_t> out(longLayout() ? 1084 : 600, 0);
    std::memcpy(out.data(), "kirna test module", 17);
    for (int n = 0; n < sampleSlots; ++n) {
      uint8_t* h = out.data() + 20 + n * 30;
      const SampleSpec& s = samples[n];
      // Words are stored high byte first; bytes 0 to 21 and 24 stay zero.
      h[22] = uint8_t(s.lengthWords >> 8);
      h[23] = uint8_t(s.lengthWords);
      h[25] = s.volume;
      h[26] = uint8_t(s.repeatStartWords >> 8);
      h[27] = uint8_t(s.repeatStartWords);
      h[28] = uint8_t(s.repeatLengthWords >> 8);
      h[29] = uint8_t(s.repeatLengthWords);
    }
    const size_t songAt = 20 + size_t(sampleSlots) * 30;
    out[songAt] = songLength;
    out[songAt + 1] = restartByte;
    std::memcpy(out.data() + songAt + 2, orders.data(), 128);
    if (longLayout()) std::memcpy(out.data() + 1080, signature.data(), 4);
    // A pattern never touched is still written as 1,024 zeros, since the sample data must start
    // right after patternCount() full patterns.
    for (int p = 0; p < patternCount(); ++p) {
      if (p < int(patterns.size())) out.insert(out.end(), patterns[p].begin(), patterns[p].end());
      else out.insert(out.end(), 1024, 0);
    }
    for (int n = 0; n < sampleSlots; ++n) {
      std::vector<uint8_t> data = samples[n].data;
      // Samples follow one another without separators, so each must fill exactly its header's
      // length or the later ones shift.
      data.resize(size_t(samples[n].lengthWords) * 2, 0);
      out.insert(out.end(), data.begin(), data.end());
    }
    return out;
  }
};

// A square wave of `period_bytes` bytes, +high/-low halves, as signed sample bytes.
inline std::vector<uint8_t> SquareWave(int period_bytes, int cycles, uint8_t high = 0x7F, uint8_t low = 0x80) {
  // An odd period puts the extra byte in the low half: 5 gives 2 high, 3 low.
  std::vector<uint8_t> v;
  for (int c = 0; c < cycles; ++c)
    for (int i = 0; i < period_bytes; ++i) v.push_back(i < period_bytes / 2 ? high : low);
  return v;
}

}  // namespace kirna::testing
