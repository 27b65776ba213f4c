// A terminal's worth of character cells: a glyph and two colours each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

struct Cell {
  std::array<char, 4> glyph{' ', 0, 0, 0};  // one character in UTF-8, unused bytes 0
  uint32_t fg_rgb = 0xAAAAAA;               // 0x00RRGGBB
  uint32_t bg_rgb = 0x000000;
  bool operator==(const Cell&) const = default;

  void SetGlyph(std::string_view utf8);
  std::string_view glyph_view() const;
};

class CellGrid {
 public:
  // Nothing the magazine shows needs more cells than a picture has pixels: a terminal
  // that reports more (65535 x 65535 would be 51 GB of cells) gets a grid of this size.
  static constexpr int kMostColumns = 640;
  static constexpr int kMostRows = 480;

  CellGrid() = default;
  CellGrid(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Cell& at(int column, int row) { return cells_[size_t(row) * size_t(columns_) + size_t(column)]; }
  const Cell& at(int column, int row) const { return cells_[size_t(row) * size_t(columns_) + size_t(column)]; }

  void Fill(const Cell& cell);
  // ASCII `text` from (column, row) on, cut at the right edge.
  void Print(int column, int row, std::string_view text, uint32_t fg_rgb, uint32_t bg_rgb);

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace host
