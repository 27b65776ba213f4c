/*
 * Turns source characters into coloured code page bytes and breaks them into lines. EncodePlain
 * gives the whole text one colour, while ParseSpans keeps a stack of open marks whose top sets the
 * colour of the next character. Both keep each character's source position and report problems
 * without stopping. Wrap then works on the finished characters, so marks take up no width and a
 * span can run across a line break.
 */
#include "markup/styled_text.h"

#include <cstdio>

namespace kirna::markup {
namespace {

// What to write instead of the characters that word processors slip in.
const char* Suggestion(char32_t cp) {
  // The result is appended to the message as it stands, hence the leading space and the empty
  // string for characters with no advice.
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return " (write ')";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return " (write \")";
    case 0x2013: case 0x2014: case 0x2015: case 0x2212: return " (write --)";
    case 0x2026: return " (write ...)";
    case 0x2122: return " (write TM)";
    case 0x00A9: return " (write (c))";
    default: return "";
  }
}

uint8_t EncodeOne(const SourceChar& c, const std::string& file, std::vector<Diagnostic>& errors) {
  if (auto byte = Cp437FromUnicode(c.code_point)) return *byte;
  char message[96];
  if (c.code_point == '\t') {
    std::snprintf(message, sizeof message, "tab character; use spaces");
  } else {
    std::snprintf(message, sizeof message, "character U+%04X is not in code page 437%s",
                  static_cast<unsigned>(c.code_point), Suggestion(c.code_point));
  }
  errors.push_back({file, c.line, c.column, message});
  return '?';
}

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool Matches(const std::vector<SourceChar>& text, size_t at, std::u32string_view word) {
  // Tested first so that the loop cannot read past the end; a mark cut short by the end of the
  // text does not match.
  if (at + word.size() > text.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (text[at + k].code_point != word[k]) return false;
  }
  return true;
}

// One open mark: which character opened it (for the "never closed" message and to match
// its closing partner) and the colour it set.
struct OpenMark {
  char32_t kind = 0;  // '*', '_' or 'c'
  uint8_t attr = 0;
  SourceChar where;
};

}  // namespace

StyledText EncodePlain(const std::vector<SourceChar>& text, uint8_t attr, const std::string& file,
                       std::vector<Diagnostic>& errors) {
  StyledText out;
  out.reserve(text.size());
  for (const SourceChar& c : text) out.push_back({EncodeOne(c, file, errors), attr, c.line, c.column});
  return out;
}

StyledText ParseSpans(const std::vector<SourceChar>& text, uint8_t base_attr, const std::string& file,
                      std::vector<Diagnostic>& errors) {
  StyledText out;
  std::vector<OpenMark> open;
  auto current_attr = [&] { return open.empty() ? base_attr : open.back().attr; };
  // A '*' or '_' closes the innermost mark of its kind when that one is on top, else opens.
  auto toggle = [&](char32_t kind, uint8_t attr, const SourceChar& where) {
    // Only the top of the stack is compared, so crossed marks do not close each other. In "*a _b*
    // c_" the second * opens a new span, then so does the second _, and all four are reported as
    // never closed.
    if (!open.empty() && open.back().kind == kind) {
      open.pop_back();
    } else {
      open.push_back({kind, attr, where});
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const SourceChar& c = text[i];
    switch (c.code_point) {
      case '\\':
        // A backslash makes the next character literal, whichever it is, so "\{c:1E}" prints as
        // text. At the end of the text it stands for itself.
        if (i + 1 < text.size()) {
          ++i;
          out.push_back({EncodeOne(text[i], file, errors), current_attr(), text[i].line, text[i].column});
        } else {
          out.push_back({'\\', current_attr(), c.line, c.column});
        }
        continue;
      case '*':
        toggle('*', 0x0F, c);
        continue;
      case '_':
        toggle('_', 0x0E, c);
        continue;
      case '{':
        if (Matches(text, i, U"{/c}")) {
          if (open.empty() || open.back().kind != 'c') {
            errors.push_back({file, c.line, c.column, "{/c} without an open {c:XX}"});
          } else {
            open.pop_back();
          }
          // Three here and one from the loop step over the four characters of the mark. A stray
          // closing mark is reported and also left out of the text.
          i += 3;
          continue;
        }
        if (Matches(text, i, U"{c:")) {
          // A position past the end counts as no digit, so a cut-off mark gets the same message as
          // a wrong one.
          const int high = i + 3 < text.size() ? HexDigit(text[i + 3].code_point) : -1;
          const int low = i + 4 < text.size() ? HexDigit(text[i + 4].code_point) : -1;
          if (high < 0 || low < 0 || i + 5 >= text.size() || text[i + 5].code_point != '}') {
            errors.push_back({file, c.line, c.column, "colour mark must read {c:XX} with two hex digits"});
            // Only "{c:" is skipped; what follows is read again as ordinary text.
            i += 2;
            continue;
          }
          if (high >= 8) {
            errors.push_back({file, c.line, c.column, "colour attribute with bit 7 set (blink)"});
          }
          // Opened even after the bit 7 error, so that its {/c} does not raise a second one. The
          // mask clears that bit: {c:9E} sets 1Eh.
          open.push_back({'c', static_cast<uint8_t>(((high & 7) << 4) | low), c});
          i += 5;
          continue;
        }
        // A brace that starts neither mark is printed like any other character.
        break;
      default:
        break;
    }
    out.push_back({EncodeOne(c, file, errors), current_attr(), c.line, c.column});
  }
  for (const OpenMark& mark : open) {
    const char* what = mark.kind == '*' ? "'*' span never closed (write \\* for a literal *)"
                       : mark.kind == '_' ? "'_' span never closed (write \\_ for a literal _)"
                                          : "{c:XX} span never closed with {/c}";
    errors.push_back({file, mark.where.line, mark.where.column, what});
  }
  return out;
}

// Splits the text into words first, then fills lines in a second pass. The measure must be at
// least 1, since the hard cut moves forward by that amount. Text without words gives no lines.
std::vector<StyledText> Wrap(const StyledText& text, int measure) {
  // Words with the space that preceded each (its colour matters under a coloured span).
  struct Word {
    StyledText chars;
    StyledChar space_before;
  };
  std::vector<Word> words;
  StyledChar pending_space{};
  bool in_word = false;
  for (const StyledChar& c : text) {
    if (c.byte == ' ') {
      // Of a run of spaces the first is kept, with its colour. Leading spaces are not, because no
      // word has begun yet.
      if (in_word) pending_space = c;
      in_word = false;
      continue;
    }
    if (!in_word) {
      words.push_back({{}, pending_space});
      in_word = true;
    }
    words.back().chars.push_back(c);
  }

  std::vector<StyledText> lines;
  StyledText line;
  const auto width = static_cast<size_t>(measure);
  for (Word& word : words) {
    // The 1 is the joining space. At measure 10 a line of 4 takes a word of 5 exactly, while a
    // word of 6 starts the next line.
    if (!line.empty() && line.size() + 1 + word.chars.size() <= width) {
      line.push_back(word.space_before);
      line.insert(line.end(), word.chars.begin(), word.chars.end());
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    size_t start = 0;
    // The last piece stays in the open line so later words can join it: at measure 10 a word of 25
    // gives two full lines and leaves 5 characters. A word of exactly 10 is not cut.
    while (word.chars.size() - start > width) {
      lines.emplace_back(word.chars.begin() + static_cast<long>(start),
                         word.chars.begin() + static_cast<long>(start + width));
      start += width;
    }
    line.assign(word.chars.begin() + static_cast<long>(start), word.chars.end());
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace kirna::markup
