// Code page 437 as the text display shows it, including the pictures of the control codes.
#pragma once

#include <cstdint>
#include <string>

namespace kirna::cp437 {

// The Unicode character that the display shows for character code `code`.
char32_t ToUnicode(uint8_t code);
// `code`'s character in UTF-8.
std::string ToUtf8(uint8_t code);

}  // namespace kirna::cp437
