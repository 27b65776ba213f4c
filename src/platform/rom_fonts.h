// The adapter's own character sets, as its ROM would hold them, in code page 437 order:
// the 8x16 set that mode 3 loads and the 8x14 set of INT 10h AX=1101h.
#pragma once

#include <cstdint>

namespace platform {

extern const uint8_t kRomFont8x16[256 * 16];
extern const uint8_t kRomFont8x14[256 * 14];

}  // namespace platform
