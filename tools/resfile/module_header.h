// The size of a four-channel "M.K." module, as its header gives it: the 1,084-byte header,
// one 1,024-byte pattern per pattern number up to the highest in the order list, then the
// sample data.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace kirna::mod {

inline constexpr uint32_t kHeaderBytes = 1084;
inline constexpr uint32_t kPatternBytes = 1024;
inline constexpr uint32_t kSignatureOffset = 1080;
inline constexpr uint32_t kOrderListOffset = 952;
inline constexpr int kOrderListLength = 128;
inline constexpr int kSampleCount = 31;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ModuleSize {
  uint32_t patterns = 0;      // highest order-list entry + 1
  uint32_t sample_bytes = 0;  // sum of the 31 sample lengths
  uint32_t total_bytes = 0;
};

// Throws FormatError when the bytes are shorter than the header or lack "M.K.".
ModuleSize SizeFromHeader(std::span<const uint8_t> module);

}  // namespace kirna::mod
