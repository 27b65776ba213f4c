/*
 * Builds the module in one byte buffer: a fixed header, the patterns, then the sample data.
 * WriteModule first allocates header and patterns as zeros, so the helpers can write fields at
 * absolute offsets and unused fields stay 0; the samples are appended last. The order list must
 * not be empty, and a pattern must exist for each number up to the highest one ordered.
 */
#include "mod_writer.h"

#include <algorithm>

#include "size_plan.h"

namespace kirna::compose {
namespace {

void PutText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t width) {
  std::copy_n(text.begin(), std::min(text.size(), width), out.begin() + static_cast<std::ptrdiff_t>(at));
}

// 1000 bytes are 500 words, stored as 01 F4. The count must be even, since the division drops an
// odd byte.
void PutWord(std::vector<uint8_t>& out, size_t at, int bytes) {  // big-endian count of 16-bit words
  const int words = bytes / 2;
  out[at] = static_cast<uint8_t>(words >> 8);
  out[at + 1] = static_cast<uint8_t>(words & 0xFF);
}

}  // namespace

std::vector<uint8_t> WriteModule(const Song& song, const std::map<int, RenderedSample>& samples) {
  const int pattern_count = PatternCount(song);
  std::vector<uint8_t> out(static_cast<size_t>(kHeaderBytes + pattern_count * kPatternBytes), 0);
  PutText(out, 0, song.title, 20);
  for (int n = 1; n <= kSampleSlots; ++n) {
    const size_t at = 20 + 30 * static_cast<size_t>(n - 1);
    const auto found = samples.find(n);
    if (found == samples.end()) continue;
    const RenderedSample& s = found->second;
    const Instrument& in = song.instruments.at(n);
    PutText(out, at, in.name, 22);
    PutWord(out, at + 22, static_cast<int>(s.data.size()));
    out[at + 24] = 0;  // finetune
    out[at + 25] = static_cast<uint8_t>(in.volume);
    PutWord(out, at + 26, s.loop_length_bytes ? s.loop_start_bytes : 0);
    // A one-shot is written as a loop of one word at offset 0, the format's sign for "no loop".
    PutWord(out, at + 28, s.loop_length_bytes ? s.loop_length_bytes : 2);
  }
  out[950] = static_cast<uint8_t>(song.orders.size());
  out[951] = kRestartByte;
  for (size_t i = 0; i < song.orders.size(); ++i) out[952 + i] = static_cast<uint8_t>(song.orders[i]);
  PutText(out, 1080, "M.K.", 4);
  for (int p = 0; p < pattern_count; ++p) {
    const Pattern& pattern = song.patterns.at(p);
    for (int row = 0; row < kRowsPerPattern; ++row)
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& c = pattern.rows[static_cast<size_t>(row)][static_cast<size_t>(ch)];
        const size_t at = kHeaderBytes + static_cast<size_t>(p) * kPatternBytes + static_cast<size_t>(row) * 16 + static_cast<size_t>(ch) * 4;
        // The sample number is split over two bytes: sample 17, period 428 (0x1AC) and effect C40
        // become 11 AC 1C 40.
        out[at] = static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8));
        out[at + 1] = static_cast<uint8_t>(c.period & 0xFF);
        out[at + 2] = static_cast<uint8_t>(((c.sample & 0x0F) << 4) | (c.command & 0x0F));
        out[at + 3] = c.param;
      }
  }
  // The map runs in ascending slot order, like the header records; players find each sample by
  // adding up the lengths before it.
  for (const auto& [number, s] : samples)
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(s.data.data()),
               reinterpret_cast<const uint8_t*>(s.data.data()) + s.data.size());
  return out;
}

}  // namespace kirna::compose
