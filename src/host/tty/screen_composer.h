// What the terminal shows of the virtual PC's display, as a grid of cells.
//
// Text mode: the 25 rows as they show on screen (split and smooth scroll applied, the
// scroll rounded to whole rows), each colour taken through the attribute controller and
// the DAC so fades show, the driver's pointer as an inverted cell. The 80x25 screen
// stands in the middle of the terminal; a smaller terminal gets a line asking for more.
// 640x480: half-block cells (upper pixel as the foreground of U+2580, lower pixel as the
// background), each pixel the average of the area of the picture it covers, fitted into
// the terminal at a 4:3 shape.
#pragma once

#include "host/tty/cell_grid.h"
#include "platform/vga.h"

namespace platform {
class Mouse;
class Pc;
}  // namespace platform

namespace host {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// A rectangle of cells in the terminal.
struct Placement {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
};

// The 80x25 text screen in the middle of a terminal (that may be too small for it).
Placement TextPlacement(int columns, int rows);
// The largest 4:3 picture of half-block cells (two pixels a cell) in the middle.
Placement PicturePlacement(int columns, int rows);

void ComposeText(const platform::Vga& vga, const platform::Mouse& mouse, CellGrid* grid);
void ComposePicture(const platform::Frame& frame, CellGrid* grid);
void ComposeTooSmall(CellGrid* grid);

class ScreenComposer {
 public:
  // Fills `grid` (already sized to the terminal) with the display as it is now.
  void Compose(platform::Pc& pc, CellGrid* grid);

 private:
  platform::Frame frame_;  // kept between pictures so a frame needs no new allocation
};

}  // namespace host
