// The article layouter: turns an article written in the magazine's markup (UTF-8 text,
// blocks separated by blank lines; see content/README.md) into the rows of 80 character
// cells that the viewer copies into text memory, sized exactly to the article's slot.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kirna::markup {

inline constexpr int kColumns = 80;
inline constexpr int kRowBytes = kColumns * 2;  // character byte, attribute byte
inline constexpr uint8_t kBlankAttr = 0x07;     // light grey on black

// One text row: 80 cells of code page 437 character and VGA attribute.
struct Row {
  std::array<uint8_t, kRowBytes> bytes{};
  Row();  // all blank: 20h on 07h
  uint8_t Char(int column) const { return bytes[column * 2]; }
  uint8_t Attr(int column) const { return bytes[column * 2 + 1]; }
  void Put(int column, uint8_t ch, uint8_t attr);
  bool IsBlank() const;  // every cell a space on a black background
};

// A problem in a source, at 1-based line and column (columns count characters).
struct Diagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  std::string ToString() const;  // "file:line:column: message"
};

struct BlocksResult {
  std::vector<Row> rows;
  std::vector<Diagnostic> errors;
};

// The id a source is named after: the file name without folder and extension.
std::string IdFromFileName(std::string_view file_name);

// Lays out the blocks of a source one after the other, with no slot to fill.
BlocksResult LayoutBlocks(std::string_view source, std::string_view file_name);

struct LayoutResult {
  std::string id;                 // the file name without folder and extension
  std::vector<uint8_t> bytes;     // exactly slot_bytes when there are no errors
  int rows_made = 0;              // rows the blocks made, before padding
  int slot_rows = 0;              // slot bytes / 160, rounded up
  std::vector<Diagnostic> errors;
  bool ok() const { return errors.empty(); }
  std::string Summary() const;    // "ID: N rows made, slot holds M"
  std::string Margin() const;     // "2 rows to spare", "0 rows to spare", "1 row over"
};

// Lays out an article to fill a slot of `slot_bytes` bytes. The article must start with a
// headline, make at most the slot's rows, and fall at most two rows short (those are
// padded blank); one that makes too many is refused with a note for each paragraph to
// shorten and by about how many words. A slot that ends in a part row (TXT_CLOSING's 60
// cells) takes one row more, whose cut-off cells must be blank.
LayoutResult LayoutArticle(std::string_view source, std::string_view file_name, uint32_t slot_bytes);

// The cells as UTF-8 text, one line per row (a part row gives a short line). With
// `ansi_colour` each cell carries its VGA colours as terminal escape sequences.
std::string PreviewUtf8(std::span<const uint8_t> cells, bool ansi_colour = false);

}  // namespace kirna::markup
