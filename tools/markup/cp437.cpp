/*
 * Two lookups forward to the platform's code page table. The rest walks UTF-8 bytes once, stamping
 * each decoded character with the line and column that later messages quote.
 */
#include "markup/cp437.h"

#include "platform/cp437.h"

#include <utf8.h>


namespace kirna::markup {

std::optional<uint8_t> Cp437FromUnicode(char32_t code_point) { return platform::Cp437FromUnicode(code_point); }

char32_t UnicodeFromCp437(uint8_t byte) { return platform::Cp437ToUnicode(byte); }

std::vector<SourceLine> DecodeLines(std::string_view utf8, std::vector<DecodeError>& errors) {
  std::vector<SourceLine> lines;
  SourceLine current{1, {}};
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead == '\n') {
      // Only a carriage return right before the line feed is dropped; one inside a line stays as a
      // character.
      if (!current.chars.empty() && current.chars.back().code_point == '\r') {
        current.chars.pop_back();
      }
      const int next = current.number + 1;
      lines.push_back(std::move(current));
      current = SourceLine{next, {}};
      ++i;
      continue;
    }
    // One character; a byte that starts none is reported and stands for U+FFFD.
    const char* const start = utf8.data() + i;
    const char* at = start;
    char32_t cp = 0xFFFD;
    size_t length = 1;
    const int column = static_cast<int>(current.chars.size()) + 1;
    try {
      // When this throws, the length stays 1, so decoding resumes at the next byte and a cut-off
      // sequence may report several errors.
      cp = char32_t(utf8::next(at, utf8.data() + utf8.size()));
      length = size_t(at - start);
    } catch (const utf8::exception&) {
      errors.push_back({current.number, column, "malformed UTF-8"});
    }
    current.chars.push_back({cp, current.number, column});
    i += length;
  }
  if (!current.chars.empty() && current.chars.back().code_point == '\r') current.chars.pop_back();
  // A final line feed adds no empty line: "a\n" gives one line, "a\n\n" two.
  if (!current.chars.empty()) lines.push_back(std::move(current));
  return lines;
}

}  // namespace kirna::markup
