#include "markup/cp437.h"

#include "platform/cp437.h"


namespace kirna::markup {

std::optional<uint8_t> Cp437FromUnicode(char32_t code_point) { return platform::Cp437FromUnicode(code_point); }

char32_t UnicodeFromCp437(uint8_t byte) { return platform::Cp437ToUnicode(byte); }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::vector<SourceLine> DecodeLines(std::string_view utf8, std::vector<DecodeError>& errors) {
  std::vector<SourceLine> lines;
  SourceLine current{1, {}};
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead == '\n') {
      if (!current.chars.empty() && current.chars.back().code_point == '\r') {
        current.chars.pop_back();
      }
      const int next = current.number + 1;
      lines.push_back(std::move(current));
      current = SourceLine{next, {}};
      ++i;
      continue;
    }
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t cp = 0xFFFD;
    bool valid = length > 0 && i + length <= utf8.size();
    if (valid) {
      cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
      for (int k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        cp = (cp << 6) | (next & 0x3F);
      }
    }
    const int column = static_cast<int>(current.chars.size()) + 1;
    if (!valid) {
      errors.push_back({current.number, column, "malformed UTF-8"});
      cp = 0xFFFD;
      length = 1;
    }
    current.chars.push_back({cp, current.number, column});
    i += length;
  }
  if (!current.chars.empty() && current.chars.back().code_point == '\r') current.chars.pop_back();
  if (!current.chars.empty()) lines.push_back(std::move(current));
  return lines;
}

}  // namespace kirna::markup
