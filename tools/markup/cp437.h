// Code page 437, the character set of the VGA text screen: every character the magazine
// shows is one byte of it, so the content tools translate UTF-8 sources through this table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirna::markup {

// The byte that shows this Unicode character, or nothing when code page 437 lacks it.
// Control characters (below U+0020, and U+007F) have no byte: the glyphs that share
// their codes are reached through their own symbols (U+263A for 01h and so on).
std::optional<uint8_t> Cp437FromUnicode(char32_t code_point);

// The Unicode character that the glyph of this byte depicts (00h and 20h give a space).
char32_t UnicodeFromCp437(uint8_t byte);

// One character of a UTF-8 source and where it stands: line and column 1-based, the
// column counted in characters, not bytes, as an editor shows it.
struct SourceChar {
  char32_t code_point = 0;
  int line = 0;
  int column = 0;
};

// A source line, without its line ending.
struct SourceLine {
  int number = 0;  // 1-based
  std::vector<SourceChar> chars;
};

struct DecodeError {
  int line = 0;
  int column = 0;
  std::string message;
};

// Splits UTF-8 text into lines ("\n" or "\r\n" endings). Malformed UTF-8 is reported and
// replaced by U+FFFD so that later checks still see a character there.
std::vector<SourceLine> DecodeLines(std::string_view utf8, std::vector<DecodeError>& errors);

}  // namespace kirna::markup
