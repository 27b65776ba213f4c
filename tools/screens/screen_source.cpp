/*
 * Compiles a screen source in one pass: the legend fills a key table, the text layer sets the even
 * bytes of the cells and the colour layer sets the odd ones through that table. CompileScreen runs
 * one Compiler per source. Errors are collected instead of thrown, so one run can report many of
 * them. Only a missing 'text' or 'colours' line stops it early, and bytes has its full size even
 * then, so callers must look at ok() before using it.
 */
#include "screens/screen_source.h"

#include <cstdio>
#include <map>
#include <optional>

#include "markup/cp437.h"
#include "platform/cp437.h"

namespace kirna::screens {
namespace {

using markup::SourceChar;
using markup::SourceLine;

std::string Narrow(const std::vector<SourceChar>& chars) {
  std::string out;
  for (const SourceChar& c : chars) platform::AppendUtf8(out, c.code_point);
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Good for one Run only, since that moves result_ out. file_ is a view, so the name passed in must
// outlive the object.
class Compiler {
 public:
  Compiler(std::string_view file) : file_(file) {}

  ScreenResult Run(std::string_view source) {
    std::vector<markup::DecodeError> decode_errors;
    const std::vector<SourceLine> lines = markup::DecodeLines(source, decode_errors);
    for (const auto& e : decode_errors) Error(e.line, e.column, e.message);
    // Every cell starts as a space with the blank attribute. Text lines shorter than 80 cells rely
    // on this, as TextRow writes only the characters that are there.
    result_.bytes.assign(kScreenBytes, 0);
    for (int i = 0; i < kScreenBytes; i += 2) {
      result_.bytes[i] = ' ';
      result_.bytes[i + 1] = markup::kBlankAttr;
    }

    // Header: comments and the legend, up to the line "text".
    size_t i = 0;
    for (; i < lines.size(); ++i) {
      const std::string line = Narrow(lines[i].chars);
      if (line == "text") break;
      if (line.empty() || line[0] == ';') continue;
      ReadKey(lines[i], line);
    }
    if (i == lines.size()) {
      Error(lines.empty() ? 1 : lines.back().number, 1, "no 'text' line: the text layer is missing");
      return std::move(result_);
    }
    const int text_line = lines[i].number;
    ++i;
    std::vector<const SourceLine*> text_layer;
    // Only a line that is exactly "colours" ends the layer, so no screen row can consist of that
    // word alone. Comments are not recognised from here on: a ';' is drawn like other text.
    for (; i < lines.size() && Narrow(lines[i].chars) != "colours"; ++i) text_layer.push_back(&lines[i]);
    if (i == lines.size()) {
      Error(text_line, 1, "no 'colours' line after the text layer");
      return std::move(result_);
    }
    const int colour_line = lines[i].number;
    ++i;
    std::vector<const SourceLine*> colour_layer;
    // All remaining lines count as colour rows, so an extra line at the end makes the layer too
    // long.
    for (; i < lines.size(); ++i) colour_layer.push_back(&lines[i]);

    if (text_layer.size() != kScreenRows) {
      Error(text_line, 1, "the text layer has " + std::to_string(text_layer.size()) + " lines, a screen has 25");
    }
    if (colour_layer.size() != kScreenRows) {
      Error(colour_line, 1, "the colour layer has " + std::to_string(colour_layer.size()) + " lines, a screen has 25");
    }
    // A wrong line count does not stop the work: up to 25 rows are still checked, so their errors
    // show in the same run.
    for (size_t row = 0; row < text_layer.size() && row < kScreenRows; ++row) TextRow(static_cast<int>(row), *text_layer[row]);
    for (size_t row = 0; row < colour_layer.size() && row < kScreenRows; ++row) {
      ColourRow(static_cast<int>(row), *colour_layer[row]);
    }
    return std::move(result_);
  }

 private:
  void Error(int line, int column, std::string message) {
    result_.errors.push_back({std::string(file_), line, column, std::move(message)});
  }

  // "key X HH": the colour layer's character X stands for attribute HH.
  void ReadKey(const SourceLine& source, const std::string& line) {
    // The length test must come first, as it keeps the fixed indexes below in range. "key # 1E"
    // passes: '#' is at index 4 and the digits at 6 and 7 give 1 * 16 + 14 = 30.
    if (line.size() != 8 || line.compare(0, 4, "key ") != 0 || line[5] != ' ' || HexValue(line[6]) < 0 ||
        HexValue(line[7]) < 0 || static_cast<unsigned char>(line[4]) >= 0x80 || line[4] == ' ') {
      Error(source.number, 1, "expected 'key X HH' (an ASCII key and a hex attribute), a ';' comment or 'text'");
      return;
    }
    const int attr = HexValue(line[6]) * 16 + HexValue(line[7]);
    if (attr & 0x80) Error(source.number, 7, "attribute with bit 7 set (blink)");
    if (keys_.count(line[4])) Error(source.number, 5, std::string("key '") + line[4] + "' defined twice");
    // Stored even after an error above, so that the colour layer does not also report each use of
    // the key as unknown. A repeated key takes the later value.
    keys_[line[4]] = static_cast<uint8_t>(attr & 0x7F);
  }

  void TextRow(int row, const SourceLine& line) {
    if (line.chars.size() > kScreenColumns) {
      Error(line.number, kScreenColumns + 1, "text line longer than 80 cells");
    }
    for (size_t column = 0; column < line.chars.size() && column < kScreenColumns; ++column) {
      const SourceChar& c = line.chars[column];
      const std::optional<uint8_t> byte = markup::Cp437FromUnicode(c.code_point);
      if (!byte) {
        char message[64];
        std::snprintf(message, sizeof message, "character U+%04X is not in code page 437",
                      static_cast<unsigned>(c.code_point));
        Error(c.line, c.column, message);
        continue;
      }
      // Row 1, column 2 is cell 82, so its character goes to byte 164 and its attribute to byte
      // 165.
      result_.bytes[(row * kScreenColumns + column) * 2] = *byte;
    }
  }

  // A colour line shorter than 80 cells is padded with the key '.'.
  void ColourRow(int row, const SourceLine& line) {
    if (line.chars.size() > kScreenColumns) {
      Error(line.number, kScreenColumns + 1, "colour line longer than 80 cells");
    }
    for (int column = 0; column < kScreenColumns; ++column) {
      const bool given = column < static_cast<int>(line.chars.size());
      const char32_t key = given ? line.chars[column].code_point : U'.';
      // The range test guards the narrowing to char: without it U+0141 could be cut to 41h and
      // match the key 'A'.
      auto it = key < 0x80 ? keys_.find(static_cast<char>(key)) : keys_.end();
      if (it == keys_.end()) {
        // A character that is present is reported each time, but a missing '.' only once for the
        // whole screen; otherwise each short line would repeat it for every padded cell.
        if (given || !padding_reported_) {
          Error(line.number, column + 1, given ? "colour key not in the legend" : "line is short and key '.' is not defined");
        }
        padding_reported_ = padding_reported_ || !given;
        continue;
      }
      result_.bytes[(row * kScreenColumns + column) * 2 + 1] = it->second;
    }
  }

  std::string_view file_;
  std::map<char, uint8_t> keys_;
  bool padding_reported_ = false;
  ScreenResult result_;
};

}  // namespace

ScreenResult CompileScreen(std::string_view source, std::string_view file_name) {
  return Compiler(file_name).Run(source);
}

}  // namespace kirna::screens
