// Brings the terminal from what it shows to the next grid of cells, rewriting only the
// cells that changed, as one string of bytes for one write().
//
// Colours go out as 24-bit SGR escapes, or mapped to the 256-colour palette's cube and
// grey ramp for terminals without direct colour. The painter remembers the colours and
// the cursor position it left behind, so unchanged runs cost nothing and a frame that
// changes nothing produces no bytes at all. Rows that moved up or down together (an
// article scrolling under a status row that stays) are moved by the terminal: a scroll
// region around them and one scroll, then only the rows that came in are painted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/tty/cell_grid.h"

namespace host {

enum class ColourDepth { kDirect, k256 };

// The nearest colour of the 256-colour palette's 6x6x6 cube (16-231) or grey ramp (232-255).
int Xterm256Index(uint32_t rgb);

class ScreenPainter {
 public:
  explicit ScreenPainter(ColourDepth depth) : depth_(depth) {}

  // The bytes that turn the terminal's screen into `next`; empty when nothing changes.
  // A grid of another size than the last one clears the screen and paints every cell.
  std::string Paint(const CellGrid& next);
  // The terminal's screen is unknown (it was resized or cleared): the next Paint redraws.
  void Invalidate() { valid_ = false; }

 private:
  // The colour as the terminal will see it: 24-bit, or the palette index it maps to.
  uint32_t Shown(uint32_t rgb) const;
  void AppendColours(const Cell& cell, std::string* out);
  void AppendMove(int column, int row, std::string* out);
  // Moves a band of rows of the terminal's screen when `next` shows them shifted.
  void ScrollMovedRows(const CellGrid& next, std::string* out);

  ColourDepth depth_;
  // Recent colours and their palette index: a frame has few colours, and the search of
  // the palette for each cell would cost more than the rest of painting it.
  struct PaletteMemo {
    uint32_t rgb = 0xFFFFFFFF;  // no colour has these high bits
    int index = 0;
  };
  mutable std::array<PaletteMemo, 256> palette_memo_{};
  CellGrid shown_;
  bool valid_ = false;
  // What the terminal has at the moment: the pen's colours and the cursor's cell.
  bool pen_known_ = false;
  uint32_t pen_fg_ = 0, pen_bg_ = 0;
  int cursor_column_ = -1, cursor_row_ = -1;
};

}  // namespace host
