// What the terminal shows of the virtual PC's display, as a grid of cells.
//
// Text mode: the 25 rows as they show on screen (split and smooth scroll applied, the
// scroll rounded to whole rows), each colour taken through the attribute controller and
// the DAC so fades show, the driver's pointer as an inverted cell. The 80x25 screen
// stands in the middle of the terminal. A terminal of 24 rows (most open at 80x24; tmux
// takes one row of 25 for its status bar) shows 24 of them: see LeftOutTextRow. A smaller
// terminal gets a line asking for more.
// 640x480: half-block cells (upper pixel as the foreground of U+2580, lower pixel as the
// background), each pixel the average of the area of the picture it covers, fitted into
// the terminal at a 4:3 shape.
#pragma once

#include <array>
#include <cstdint>

#include "host/tty/cell_grid.h"
#include "platform/vga.h"

namespace platform {
class Mouse;
class Pc;
}  // namespace platform

namespace host {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kFewestTerminalRows = 24;

// A rectangle of cells in the terminal.
struct Placement {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
};

// The 80x25 text screen in the middle of a terminal (that may be too small for it); at 24
// rows, its 24 shown rows from the top.
Placement TextPlacement(int columns, int rows);

// The text row a 24-row terminal leaves out. With the screen split (the article viewer's
// status row below line compare) it is the last row above the split, so the status row
// stands where the last text row was and the article scrolls in the rows above it.
// Otherwise it is the lowest blank row (nothing but spaces between the first and the last
// column, so a frame's sides may stand in it), else the last row.
int LeftOutTextRow(const platform::VisibleText& text, uint16_t line_compare);
// The text row shown on row `shown_row` of a placement of `shown_rows` rows.
inline int TextRowShownAt(int shown_row, int shown_rows, int left_out) {
  return shown_rows < kTextRows && shown_row >= left_out ? shown_row + 1 : shown_row;
}
// The largest 4:3 picture of half-block cells (two pixels a cell) in the middle.
Placement PicturePlacement(int columns, int rows);

void ComposeText(const platform::Vga& vga, const platform::Mouse& mouse, CellGrid* grid);
void ComposePicture(const platform::Frame& frame, CellGrid* grid);
void ComposeTooSmall(CellGrid* grid);

// Everything a text-mode frame in the terminal is made from. Cheaper to take and compare
// than the adapter's fingerprint (which also covers the font planes and the cursor, which a
// terminal does not show), so an unchanged text screen costs little at every retrace.
struct TextFrameKey {
  platform::VisibleText text{};
  std::array<uint32_t, 16> colours{};
  bool blink = false;
  int pointer_column = -1;
  int pointer_row = -1;
  uint16_t line_compare = 0;
  bool operator==(const TextFrameKey& other) const;
};
TextFrameKey TakeTextFrameKey(const platform::Vga& vga, const platform::Mouse& mouse);

class ScreenComposer {
 public:
  // True when the frame would look different in the terminal from the one composed last
  // (or nothing was composed since the grid changed size).
  bool Changed(platform::Pc& pc, const CellGrid& grid);
  // Fills `grid` (already sized to the terminal) with the display as it is now.
  void Compose(platform::Pc& pc, CellGrid* grid);
  // The next Changed() says yes.
  void Forget() { have_last_ = false; }
  // Whether a composed text screen had a row left out (a 24-row terminal).
  bool left_out_a_row() const { return left_out_a_row_; }

 private:
  platform::Frame frame_;  // kept between pictures so a frame needs no new allocation
  bool have_last_ = false;
  bool last_graphics_ = false;
  uint64_t last_fingerprint_ = 0;
  TextFrameKey last_text_{};
  int last_columns_ = 0, last_rows_ = 0;
  bool left_out_a_row_ = false;
};

}  // namespace host
