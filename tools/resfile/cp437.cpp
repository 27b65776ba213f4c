/*
 * Hands both conversions to the platform layer, so the two share one mapping.
 */
#include "resfile/cp437.h"

#include "platform/cp437.h"

namespace kirna::cp437 {

char32_t ToUnicode(uint8_t code) { return platform::Cp437ToUnicode(code); }

std::string ToUtf8(uint8_t code) { return platform::Cp437ToUtf8(code); }

}  // namespace kirna::cp437
