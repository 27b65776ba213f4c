// The painter rewrites only the cells that changed, and nothing when nothing did.
#include "host/tty/screen_painter.h"

#include <gtest/gtest.h>

namespace host {
namespace {

CellGrid Letters(int columns, int rows) {
  CellGrid grid(columns, rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const char letter = char('a' + (r * columns + c) % 26);
      grid.at(c, r).SetGlyph(std::string_view(&letter, 1));
      grid.at(c, r).fg_rgb = 0xAAAAAA;
      grid.at(c, r).bg_rgb = 0x0000AA;
    }
  return grid;
}

TEST(ScreenPainter, FirstFrameClearsAndPaintsEveryCell) {
  ScreenPainter painter(ColourDepth::kDirect);
  const std::string bytes = painter.Paint(Letters(4, 2));
  EXPECT_EQ(bytes, "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;2;170;170;170;48;2;0;0;170mabcd\x1b[2;1Hefgh");
}

TEST(ScreenPainter, UnchangedFrameWritesNothing) {
  ScreenPainter painter(ColourDepth::kDirect);
  const CellGrid grid = Letters(80, 25);
  painter.Paint(grid);
  EXPECT_EQ(painter.Paint(grid), "");
  EXPECT_EQ(painter.Paint(grid), "");
}

TEST(ScreenPainter, ChangedCellsOnlyWithShortMoves) {
  ScreenPainter painter(ColourDepth::kDirect);
  CellGrid grid = Letters(10, 3);
  painter.Paint(grid);
  grid.at(2, 1).SetGlyph("X");
  grid.at(3, 1).SetGlyph("Y");
  grid.at(7, 1).SetGlyph("\u2580");
  grid.at(0, 2).bg_rgb = 0x112233;
  EXPECT_EQ(painter.Paint(grid), "\x1b[2;3HXY\x1b[3C\u2580\x1b[3;1H\x1b[48;2;17;34;51mu");
  // The painter knows where it left the cursor and the pen: back to the old background.
  grid.at(1, 2).SetGlyph("Z");
  EXPECT_EQ(painter.Paint(grid), "\x1b[48;2;0;0;170mZ");
}

TEST(ScreenPainter, NewSizeOrInvalidateRedrawsAll) {
  ScreenPainter painter(ColourDepth::kDirect);
  painter.Paint(Letters(4, 2));
  EXPECT_EQ(painter.Paint(Letters(5, 2)).rfind("\x1b[0m\x1b[2J", 0), 0u);
  painter.Invalidate();
  const std::string again = painter.Paint(Letters(5, 2));
  EXPECT_EQ(again.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_NE(again.find("abcde"), std::string::npos);
}

TEST(ScreenPainter, PaletteColoursAndChangesTheyCannotShow) {
  ScreenPainter painter(ColourDepth::k256);
  CellGrid grid = Letters(2, 1);
  EXPECT_EQ(painter.Paint(grid), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;248;48;5;19mab");
  // A step of a fade too small for the palette: the terminal would show the same.
  grid.at(0, 0).fg_rgb = 0xABABAB;
  EXPECT_EQ(painter.Paint(grid), "");
  grid.at(0, 0).fg_rgb = 0xFF0000;
  EXPECT_EQ(painter.Paint(grid), "\x1b[1;1H\x1b[38;5;196ma");
}

TEST(Xterm256Index, CubeAndGreys) {
  struct Case {
    uint32_t rgb;
    int index;
  };
  for (const Case& c : {Case{0x000000, 16}, Case{0xFFFFFF, 231}, Case{0xFF0000, 196}, Case{0x5F87AF, 67},
                        Case{0x808080, 244}, Case{0x121212, 233}, Case{0x0000AA, 19}})
    EXPECT_EQ(Xterm256Index(c.rgb), c.index) << std::hex << c.rgb;
}

}  // namespace
}  // namespace host
