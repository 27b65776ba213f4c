/*
 * Turns markup source into screen rows and checks them against the size of a slot. Text is decoded
 * into lines, the lines are grouped into blocks, and each block appends its rows to one growing
 * list. LayoutBlocks stops there, while LayoutArticle also demands a headline, compares the row
 * count with the slot, pads and flattens the rows into bytes. The stages add their problems to a
 * shared error list and carry on, so one run reports as many as it can, and LayoutArticle gives
 * bytes only if that list stays empty.
 */
#include "markup/markup.h"

#include <algorithm>
#include <cstdio>

#include "markup/block_layout.h"
#include "markup/blocks.h"
#include "markup/cp437.h"
#include "markup/row_cuts.h"
#include "platform/cp437.h"

namespace kirna::markup {
namespace {

constexpr int kMaxShortfallRows = 2;  // a slot may end in this many padding rows

}  // namespace

std::string IdFromFileName(std::string_view file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  // The folder goes first, so that a dot in a folder name is not taken for the start of an
  // extension.
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const size_t dot = file_name.rfind('.');
  // Only the last extension is dropped, so "a.b.txt" gives "a.b". A name whose only dot comes
  // first, such as ".txt", stays whole.
  if (dot != std::string_view::npos && dot > 0) file_name = file_name.substr(0, dot);
  return std::string(file_name);
}

Row::Row() {
  for (int column = 0; column < kColumns; ++column) Put(column, ' ', kBlankAttr);
}

// The column must lie in 0 to 79; it is not checked here.
void Row::Put(int column, uint8_t ch, uint8_t attr) {
  bytes[column * 2] = ch;
  bytes[column * 2 + 1] = attr;
}

bool Row::IsBlank() const {
  for (int column = 0; column < kColumns; ++column) {
    // The foreground colour is ignored, since a space shows none of it. The mask covers the whole
    // upper half of the attribute, bit 7 included.
    if (Char(column) != ' ' || (Attr(column) & 0xF0) != 0) return false;
  }
  return true;
}

std::string Diagnostic::ToString() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

std::string LayoutResult::Summary() const {
  return id + ": " + std::to_string(rows_made) + " rows made, slot holds " + std::to_string(slot_rows);
}

std::string LayoutResult::Margin() const {
  // Negative when the article is too long: 20 slot rows and 21 made give -1, which reads "1 row
  // over".
  const int spare = slot_rows - rows_made;
  const int count = spare < 0 ? -spare : spare;
  return std::to_string(count) + (count == 1 ? " row " : " rows ") + (spare < 0 ? "over" : "to spare");
}

BlocksResult LayoutBlocks(std::string_view source, std::string_view file_name) {
  BlocksResult result;
  const std::string file(file_name);
  std::vector<DecodeError> decode_errors;
  const std::vector<SourceLine> lines = DecodeLines(source, decode_errors);
  for (const DecodeError& e : decode_errors) result.errors.push_back({file, e.line, e.column, e.message});
  for (const Block& block : ParseBlocks(lines, file, result.errors)) {
    LayoutBlock(block, file, result.rows, result.errors);
  }
  return result;
}

LayoutResult LayoutArticle(std::string_view source, std::string_view file_name, uint32_t slot_bytes) {
  LayoutResult result;
  result.id = IdFromFileName(file_name);
  const std::string file(file_name);

  std::vector<DecodeError> decode_errors;
  const std::vector<SourceLine> lines = DecodeLines(source, decode_errors);
  for (const DecodeError& e : decode_errors) result.errors.push_back({file, e.line, e.column, e.message});
  const std::vector<Block> blocks = ParseBlocks(lines, file, result.errors);
  // The viewer opens on the first 23 rows, so every article opens with its headline.
  if (blocks.empty() || blocks.front().kind != BlockKind::kHeadline) {
    const int line = blocks.empty() ? 1 : blocks.front().line;
    result.errors.push_back({file, line, 1, "an article must start with a '# Headline'"});
  }
  std::vector<Row> rows;
  std::vector<BlockRows> block_rows;
  for (const Block& block : blocks) {
    // The row count before and after a block gives its half-open range. The stored pointers refer
    // into the blocks vector, which must stay unchanged while block_rows is in use.
    const int first = static_cast<int>(rows.size());
    LayoutBlock(block, file, rows, result.errors);
    block_rows.push_back({&block, first, static_cast<int>(rows.size())});
  }

  const uint32_t whole_rows = slot_bytes / kRowBytes;
  const uint32_t part_row_bytes = slot_bytes % kRowBytes;
  result.rows_made = static_cast<int>(rows.size());
  // A part row counts as a whole one: 1720 bytes are 10 rows and 120 bytes over, so 11 rows.
  result.slot_rows = static_cast<int>(whole_rows + (part_row_bytes ? 1 : 0));
  // Complaints about size belong to no single block, so they point at the last source line.
  const int end_line = lines.empty() ? 1 : lines.back().number;

  if (result.rows_made > result.slot_rows) {
    result.errors.push_back({file, end_line, 1,
                             result.Summary() + ": " + std::to_string(result.rows_made - result.slot_rows) +
                                 (result.rows_made - result.slot_rows == 1 ? " row" : " rows") + " too many"});
    // Say where the rows can come back from, so that fitting is one edit and not a search.
    int rows_left = result.rows_made - result.slot_rows;
    for (const RowCut& cut : SuggestRowCuts(block_rows, rows, rows_left)) {
      result.errors.push_back({file, cut.line, 1, DescribeCut(cut)});
      // What is still positive after the loop could not be won from running text. With 5 rows over
      // and cuts winning 2 and 1, the last message asks for 2 more.
      rows_left -= cut.rows;
    }
    if (rows_left > 0) {
      result.errors.push_back({file, end_line, 1,
                               std::to_string(rows_left) + (rows_left == 1 ? " more row needs" : " more rows need") +
                                   " a block cut or removed"});
    }
  } else if (result.slot_rows - result.rows_made > kMaxShortfallRows) {
    result.errors.push_back({file, end_line, 1,
                             result.Summary() + ": " + std::to_string(result.slot_rows - result.rows_made) +
                                 " rows short, at most " + std::to_string(kMaxShortfallRows) + " are padded"});
  }
  // Taking the larger count means this only ever adds blank rows and never drops text.
  rows.resize(static_cast<size_t>(std::max(result.slot_rows, result.rows_made)));

  // A slot that ends in a part row cuts off the tail of the last row. Every block ends in
  // a blank row and padding is blank, so the last row is always blank and nothing is lost.
  if (!result.ok()) return result;

  result.bytes.reserve(slot_bytes);
  for (const Row& row : rows) result.bytes.insert(result.bytes.end(), row.bytes.begin(), row.bytes.end());
  // Trims the last row to the part the slot holds: 11 rows make 1760 bytes, cut to 1720 in the
  // example above.
  result.bytes.resize(slot_bytes);
  return result;
}

std::string PreviewUtf8(std::span<const uint8_t> cells, bool ansi_colour) {
  // VGA colour index to the terminal's colour numbers (the order of red and blue differs).
  static constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  std::string out;
  int last_attr = -1;
  for (size_t i = 0; i + 1 < cells.size(); i += 2) {
    const uint8_t attr = cells[i + 1];
    // An escape sequence is written only when the attribute changes. The start value -1 matches no
    // attribute, so the first cell sets its colours.
    if (ansi_colour && attr != last_attr) {
      // Bit 3 picks the bright foreground range and bit 7 the bright background range. Attribute
      // 1Eh gives 93 (bright yellow) on 44 (blue).
      const int fg = kAnsiOrder[attr & 7] + ((attr & 8) ? 90 : 30);
      const int bg = kAnsiOrder[(attr >> 4) & 7] + ((attr & 0x80) ? 100 : 40);
      out += "\x1b[" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
      last_attr = attr;
    }
    platform::AppendUtf8(out, UnicodeFromCp437(cells[i]) == 0 ? U' ' : UnicodeFromCp437(cells[i]));
    // A line ends after column 79 or at the last cell, so a part row gets its line end too.
    // Resetting there keeps the background from running on in the terminal, and the next row must
    // then set its colours again.
    if ((i / 2) % kColumns == kColumns - 1 || i + 2 >= cells.size()) {
      if (ansi_colour) {
        out += "\x1b[0m";
        last_attr = -1;
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace kirna::markup
