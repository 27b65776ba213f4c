/*
 * Holds a size-limited terminal picture as one row-by-row array, which is filled whole or written
 * with clipped text.
 */
#include "host/tty/cell_grid.h"

#include <algorithm>

namespace host {

void Cell::SetGlyph(std::string_view utf8) {
  // Clearing first keeps unused bytes 0: glyph_view() stops there, and operator== compares them.
  // Bytes past the fourth are dropped.
  glyph.fill(0);
  std::copy_n(utf8.begin(), std::min<size_t>(utf8.size(), glyph.size()), glyph.begin());
}

std::string_view Cell::glyph_view() const {
  size_t n = 0;
  while (n < glyph.size() && glyph[n] != 0) ++n;
  return std::string_view(glyph.data(), n);
}

CellGrid::CellGrid(int columns, int rows)
    : columns_(std::clamp(columns, 0, kMostColumns)),
      rows_(std::clamp(rows, 0, kMostRows)),
      cells_(size_t(columns_) * size_t(rows_)) {}

void CellGrid::Fill(const Cell& cell) { std::fill(cells_.begin(), cells_.end(), cell); }

void CellGrid::Print(int column, int row, std::string_view text, uint32_t fg_rgb, uint32_t bg_rgb) {
  if (row < 0 || row >= rows_) return;
  for (const char c : text) {
    if (column >= columns_) break;
    // Columns left of the grid still count: text starting at -2 shows from its third character.
    if (column >= 0) {
      Cell& cell = at(column, row);
      cell.SetGlyph(std::string_view(&c, 1));
      cell.fg_rgb = fg_rgb;
      cell.bg_rgb = bg_rgb;
    }
    ++column;
  }
}

}  // namespace host
