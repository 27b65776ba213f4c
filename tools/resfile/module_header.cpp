/*
 * Computes a module's length from its header alone, checking size and signature before reading the
 * fields behind them.
 */
#include "resfile/module_header.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kirna::mod {

ModuleSize SizeFromHeader(std::span<const uint8_t> module) {
  if (module.size() < kHeaderBytes)
    throw FormatError("module is " + std::to_string(module.size()) + " bytes, shorter than its 1084-byte header");
  if (std::memcmp(module.data() + kSignatureOffset, "M.K.", 4) != 0)
    throw FormatError("no \"M.K.\" signature at byte 1080");
  ModuleSize size;
  const auto orders = module.subspan(kOrderListOffset, kOrderListLength);
  // All 128 entries count, including those past the song's end. A highest entry of 5 means six
  // patterns, as numbering starts at 0.
  size.patterns = uint32_t{*std::max_element(orders.begin(), orders.end())} + 1;
  for (int sample = 0; sample < kSampleCount; ++sample) {
    const size_t at = 20 + 30 * size_t(sample) + 22;  // length in 16-bit words, big-endian
    // Bytes 0x12 0x34 give 4660 words, so 9320 bytes.
    size.sample_bytes += ((uint32_t{module[at]} << 8) | module[at + 1]) * 2;
  }
  size.total_bytes = kHeaderBytes + size.patterns * kPatternBytes + size.sample_bytes;
  return size;
}

}  // namespace kirna::mod
