// Code page 437, the adapter's character set, as Unicode: the glyph each byte shows,
// including the pictures of the control codes (00h shows as a blank).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

char32_t Cp437ToUnicode(uint8_t code);
// The glyph of `code` in UTF-8.
const char* Cp437ToUtf8(uint8_t code);
// Appends `code_point` as UTF-8 (1 to 4 bytes): the one encoder of the program and its tools.
void AppendUtf8(std::string& out, char32_t code_point);
// The byte whose glyph is this character, or nothing when code page 437 lacks it. Control
// characters (below U+0020 and U+007F) have no byte: the glyphs that share their codes are
// reached through their own symbols (U+263A for 01h and so on).
std::optional<uint8_t> Cp437FromUnicode(char32_t code_point);

}  // namespace platform
