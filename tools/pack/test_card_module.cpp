// Modules of the test card. Song N plays four patterns; pattern p beeps N times at A-2
// (period 254) on channel p+1 only, with the waveform of sample p+1 (square, sine, sawtooth,
// triangle), so the song, the channel order and the stereo placement can be told by ear.
// At speed 6 and 125 BPM a pattern lasts 7.68 s and the song 30.7 s before it starts over.
// The slot beyond header and patterns is filled with sample data: each sample is a whole
// number of 32-byte wave periods looped in full (a few trailing bytes of the last sample lie
// behind its loop), more samples being added where one would pass 64 KiB.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

#include "pack/test_card.h"
#include "resfile/module_header.h"

namespace kirna::testcard {
namespace {

constexpr int kChannels = 4;
constexpr int kPatterns = 4;
constexpr uint16_t kPeriodA2 = 254;
constexpr int kWavePeriodBytes = 32;  // 3546895 Hz / 254 / 32 = about 436 Hz
constexpr uint32_t kMaxSampleBytes = 65504;  // 32-byte periods that fit in 16-bit words
constexpr int kBeepRows = 4;
constexpr int kBeepSpacingRows = 8;
constexpr uint8_t kEffectSetVolume = 0xC;
constexpr uint8_t kEffectSetSpeed = 0xF;

enum class Wave { kSquare, kSine, kSawtooth, kTriangle };

int8_t WaveValue(Wave wave, int i) {
  const double phase = double(i % kWavePeriodBytes) / kWavePeriodBytes;  // 0..1
  double v = 0;
  switch (wave) {
    case Wave::kSquare: v = phase < 0.5 ? 1.0 : -1.0; break;
    case Wave::kSine: v = std::sin(2 * std::numbers::pi * phase); break;
    case Wave::kSawtooth: v = 2 * phase - 1; break;
    case Wave::kTriangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
  }
  return static_cast<int8_t>(std::lround(v * 100));
}

void PutBe16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 8);
  at[1] = static_cast<uint8_t>(v);
}

void PutCell(std::vector<uint8_t>& module, int pattern, int row, int channel, int sample, uint16_t period,
             uint8_t effect, uint8_t parameter) {
  uint8_t* cell = &module[mod::kHeaderBytes + pattern * mod::kPatternBytes + row * 16 + channel * 4];
  cell[0] = static_cast<uint8_t>((sample & 0xF0) | (period >> 8));
  cell[1] = static_cast<uint8_t>(period);
  cell[2] = static_cast<uint8_t>(((sample & 0x0F) << 4) | effect);
  cell[3] = parameter;
}

// Sample lengths filling `bytes`: at least one per channel, each a multiple of the wave
// period except that the last takes the remainder.
std::vector<uint32_t> SampleLengths(uint32_t bytes) {
  const uint32_t count = std::max<uint32_t>(kChannels, (bytes + kMaxSampleBytes - 1) / kMaxSampleBytes);
  std::vector<uint32_t> lengths(count, bytes / count / kWavePeriodBytes * kWavePeriodBytes);
  uint32_t used = 0;
  for (uint32_t i = 0; i + 1 < count; ++i) used += lengths[i];
  lengths.back() = bytes - used;
  if (lengths.back() > 65534 || bytes % 2 != 0 || count > mod::kSampleCount)
    throw std::logic_error("module slot cannot be filled with samples");
  return lengths;
}

}  // namespace

std::vector<uint8_t> Module(const CatalogueEntry& entry, int song_number) {
  std::vector<uint8_t> module(entry.length, 0);
  const std::string title = "KIRNA test song " + std::to_string(song_number);
  std::memcpy(module.data(), title.data(), std::min<size_t>(title.size(), 20));

  const uint32_t sample_bytes = entry.length - mod::kHeaderBytes - kPatterns * mod::kPatternBytes;
  const std::vector<uint32_t> lengths = SampleLengths(sample_bytes);
  const char* const names[] = {"square A-2", "sine A-2", "sawtooth A-2", "triangle A-2"};
  uint32_t data_at = mod::kHeaderBytes + kPatterns * mod::kPatternBytes;
  for (size_t s = 0; s < lengths.size(); ++s) {
    uint8_t* header = &module[20 + 30 * s];
    const Wave wave = static_cast<Wave>(s % kChannels);
    std::memcpy(header, names[s % kChannels], std::strlen(names[s % kChannels]));
    const uint32_t loop_bytes = lengths[s] / kWavePeriodBytes * kWavePeriodBytes;
    PutBe16(header + 22, lengths[s] / 2);
    header[24] = 0;   // finetune
    header[25] = 48;  // volume
    PutBe16(header + 26, 0);
    PutBe16(header + 28, loop_bytes / 2);
    for (uint32_t i = 0; i < lengths[s]; ++i) module[data_at + i] = static_cast<uint8_t>(WaveValue(wave, int(i)));
    data_at += lengths[s];
  }

  module[950] = kPatterns;  // song length
  module[951] = 0;          // restart at the first order
  for (int p = 0; p < kPatterns; ++p) module[mod::kOrderListOffset + p] = static_cast<uint8_t>(p);
  std::memcpy(&module[mod::kSignatureOffset], "M.K.", 4);

  for (int p = 0; p < kPatterns; ++p) {
    const int channel = p;
    const int sample = p + 1;
    PutCell(module, p, 0, (channel + 1) % kChannels, 0, 0, kEffectSetSpeed, 6);
    for (int beep = 0; beep < song_number; ++beep) {
      const int row = beep * kBeepSpacingRows;
      PutCell(module, p, row, channel, sample, kPeriodA2, 0, 0);
      PutCell(module, p, row + kBeepRows, channel, 0, 0, kEffectSetVolume, 0);
    }
  }
  if (data_at != entry.length || mod::SizeFromHeader(module).total_bytes != entry.length)
    throw std::logic_error("test module does not fill its slot");
  return module;
}

}  // namespace kirna::testcard
