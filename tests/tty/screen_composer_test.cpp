// The terminal's picture of the display: colours through the DAC, the pointer, the
// placement of the text screen, and the half-block pictures.
#include "host/tty/screen_composer.h"

#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace host {
namespace {

class ComposeTextTest : public testing_support::MachineTest {
 protected:
  // A row is 160 bytes, two for each cell: the character at the even offset and its attribute
  // after it. Cell 40,12 therefore starts at 12 * 160 + 80 = 2000.
  void PutCell(int column, int row, uint8_t character, uint8_t attribute) {
    pc().Poke8(platform::Vga::kTextBase + uint32_t(row * 160 + column * 2), character);
    pc().Poke8(platform::Vga::kTextBase + uint32_t(row * 160 + column * 2 + 1), attribute);
  }
  // The index goes to 3C8h first, then red, green and blue go to 3C9h in that order, since the DAC
  // tells them apart only by their turn. Each level has six bits, 0 to 63.
  void SetDac(int index, uint8_t r, uint8_t g, uint8_t b) {
    platform::OutPort(0x3C8, uint8_t(index));
    platform::OutPort(0x3C9, r);
    platform::OutPort(0x3C9, g);
    platform::OutPort(0x3C9, b);
  }
  void ShowPointer() {
    platform::Regs r;
    r.ax = 0x0000;
    platform::Int86(0x33, r);
    // Function 0 resets the mouse and returns its status in AX, so AX has to be loaded again
    // before function 1 shows the pointer.
    r.ax = 0x0001;
    platform::Int86(0x33, r);
  }
};

TEST_F(ComposeTextTest, ColoursComeThroughTheDacSoAFadeShows) {
  platform::Vga& vga = pc().vga();
  PutCell(0, 0, 0xC4, 0x1E);  // yellow on blue
  CellGrid grid(80, 25);
  ComposeText(vga, pc().mouse(), &grid);
  // Character C4h is the single horizontal line of code page 437, which is U+2500.
  EXPECT_EQ(grid.at(0, 0).glyph_view(), "\u2500");
  EXPECT_EQ(grid.at(0, 0).fg_rgb, vga.DacRgb(vga.DacIndexOfTextColour(14)));
  SetDac(vga.DacIndexOfTextColour(14), 32, 0, 0);
  SetDac(vga.DacIndexOfTextColour(1), 0, 0, 16);
  ComposeText(vga, pc().mouse(), &grid);
  // Six-bit levels widen to eight by repeating their top bits: 32 gives 32 * 4 + 32 / 16 = 130, or
  // 0x82, and 16 gives 64 + 1 = 65, or 0x41.
  EXPECT_EQ(grid.at(0, 0).fg_rgb, 0x820000u);
  EXPECT_EQ(grid.at(0, 0).bg_rgb, 0x000041u);
}

// Which row a 24-row terminal leaves out: above the split, else the lowest blank row
// (a frame's sides allowed), else the last.
TEST(LeftOutTextRow, AboveTheSplitElseTheLowestBlankRow) {
  // Rows in the list are filled with x and the rest stay blank. The frame's sides are drawn last,
  // so they stand on blank and filled rows alike.
  auto screen = [](std::initializer_list<int> filled_rows, bool framed) {
    platform::VisibleText text{};
    for (auto& row : text)
      for (auto& cell : row) cell = {' ', 0x07};
    for (int r : filled_rows)
      for (auto& cell : text[size_t(r)]) cell.character = 'x';
    if (framed)
      for (auto& row : text) row[0].character = row[79].character = 0xBA;
    return text;
  };
  std::vector<int> all(25);
  for (int r = 0; r < 25; ++r) all[size_t(r)] = r;
  platform::VisibleText full{};
  for (auto& row : full)
    for (auto& cell : row) cell = {'x', 0x07};
  struct Case {
    const char* what;
    platform::VisibleText text;
    // The last scan line above the split. With 16 lines to a row, 383 ends row 23 and 191 ends row
    // 11, and that row is the one left out. 0x3FF lies below the picture, so it means no split.
    uint16_t line_compare;
    int left_out;
  } cases[] = {
      {"status row under the split at 383", full, 383, 23},
      {"split higher up", full, 191, 11},
      {"blank rows 5 and 22", screen({0, 1, 2, 3, 4, 6, 7, 21, 23, 24}, false), 0x3FF, 22},
      {"a frame's sides do not fill a row", screen({0, 24}, true), 0x3FF, 23},
      {"nothing blank", full, 0x3FF, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftOutTextRow(c.text, c.line_compare), c.left_out) << c.what;
}

TEST_F(ComposeTextTest, TwentyFourRowsShowTheStatusRowInTheLastTextRowsPlace) {
  // Each row starts with its own letter, A for row 0 to Y for row 24, so one cell tells which text
  // row landed where.
  for (int row = 0; row < 25; ++row) PutCell(0, row, uint8_t('A' + row), 0x07);
  CellGrid grid(80, 24);
  ComposeText(pc().vga(), pc().mouse(), &grid);  // no split, nothing blank: the last row goes
  EXPECT_EQ(grid.at(0, 0).glyph_view(), "A");
  EXPECT_EQ(grid.at(0, 23).glyph_view(), "X");
  // Split the screen after scan line 383, as the article viewer does for its status row.
  platform::OutPort(0x3D4, 0x18);
  // Register 18h takes only the low eight bits, 0x7F here; bit 8 of 383 sits in another register.
  platform::OutPort(0x3D5, 383 & 0xFF);
  platform::OutPort(0x3D4, 0x09);  // bit 9 of line compare off; bit 8 (07h bit 4) is on after mode 3
  // The index written just before selects register 09h for both the read and the write, so its
  // other bits keep their values.
  platform::OutPort(0x3D5, uint8_t(platform::InPort(0x3D5) & ~0x40));
  ASSERT_EQ(pc().vga().line_compare(), 383);
  ComposeText(pc().vga(), pc().mouse(), &grid);
  EXPECT_EQ(grid.at(0, 22).glyph_view(), "W");  // text row 22
  // Row 23 is left out, so the last grid row shows text row 24, the first below the split.
  EXPECT_EQ(grid.at(0, 23).glyph_view(), "A");  // the split shows memory from offset 0
}

TEST_F(ComposeTextTest, PointerInvertsItsCell) {
  platform::Vga& vga = pc().vga();
  PutCell(40, 12, 'A', 0x07);
  PutCell(41, 12, 'B', 0x07);
  ShowPointer();  // reset puts it in the middle: 320,100 is the cell at 40,12
  CellGrid grid(80, 25);
  ComposeText(vga, pc().mouse(), &grid);
  // Attribute 07h is colour 7 on colour 0; under the pointer the two change places while the glyph
  // stays.
  EXPECT_EQ(grid.at(40, 12).fg_rgb, vga.DacRgb(vga.DacIndexOfTextColour(0)));
  EXPECT_EQ(grid.at(40, 12).bg_rgb, vga.DacRgb(vga.DacIndexOfTextColour(7)));
  EXPECT_EQ(grid.at(40, 12).glyph_view(), "A");
  EXPECT_EQ(grid.at(41, 12).fg_rgb, vga.DacRgb(vga.DacIndexOfTextColour(7)));
}

TEST_F(ComposeTextTest, ScreenStandsInTheMiddleOfABiggerTerminal) {
  PutCell(0, 0, 'T', 0x07);
  PutCell(79, 24, 'E', 0x07);
  CellGrid grid(120, 40);
  ComposeText(pc().vga(), pc().mouse(), &grid);
  // The margins are (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 rows, rounded down. The last
  // cell is then at 20 + 79 = 99 and 7 + 24 = 31.
  EXPECT_EQ(grid.at(20, 7).glyph_view(), "T");
  EXPECT_EQ(grid.at(99, 31).glyph_view(), "E");
  EXPECT_EQ(grid.at(19, 7).bg_rgb, 0u);
}

TEST_F(ComposeTextTest, HugeTerminalGetsTheLargestGridAndTheScreenInItsMiddle) {
  PutCell(0, 0, 'T', 0x07);
  CellGrid grid(65535, 65535);
  // The grid itself holds the size down, so the placement below must be worked out from the held
  // size and not from 65535.
  EXPECT_EQ(grid.columns(), CellGrid::kMostColumns);
  EXPECT_EQ(grid.rows(), CellGrid::kMostRows);
  ComposeText(pc().vga(), pc().mouse(), &grid);
  EXPECT_EQ(grid.at((CellGrid::kMostColumns - 80) / 2, (CellGrid::kMostRows - 25) / 2).glyph_view(), "T");
}

TEST_F(ComposeTextTest, SmallTerminalAsksForMore) {
  ScreenComposer composer;
  CellGrid grid(70, 20);
  composer.Compose(pc(), &grid);
  std::string row;
  // Row 10 is the middle of the 20 rows. The glyphs are joined because the message spans many
  // cells.
  for (int c = 0; c < grid.columns(); ++c) row += grid.at(c, 10).glyph_view();
  EXPECT_NE(row.find("at least 80x24 (it is 70x20)"), std::string::npos) << row;
}

platform::Frame TwoBands() {
  platform::Frame frame{640, 480, std::vector<uint32_t>(640 * 480)};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame.pixels[size_t(y * 640 + x)] = y < 240 ? 0xFF0000 : 0x0000FF;
  return frame;
}

TEST(PicturePlacement, FourByThreeInHalfBlocks) {
  struct Case {
    int columns, rows;
    Placement expected;
  };
  // A cell is one pixel wide and two high. 25 rows give 50 pixel rows and 50 * 4 / 3 = 67 columns,
  // with (80 - 67) / 2 = 6 to the left. At 80x60 the width is the limit: 80 columns need 60 pixel
  // rows, so 30 cell rows with 15 above.
  for (const Case& c : {Case{80, 25, {6, 0, 67, 25}}, Case{80, 26, {5, 0, 69, 26}}, Case{120, 40, {6, 0, 107, 40}},
                        Case{80, 60, {0, 15, 80, 30}}}) {
    const Placement p = PicturePlacement(c.columns, c.rows);
    EXPECT_EQ(p.column, c.expected.column) << c.columns << "x" << c.rows;
    EXPECT_EQ(p.row, c.expected.row) << c.columns << "x" << c.rows;
    EXPECT_EQ(p.columns, c.expected.columns) << c.columns << "x" << c.rows;
    EXPECT_EQ(p.rows, c.expected.rows) << c.columns << "x" << c.rows;
  }
}

TEST(ComposePicture, UpperAndLowerPixelOfEachCell) {
  CellGrid grid(80, 25);
  ComposePicture(TwoBands(), &grid);
  // 50 pixel rows: rows 0-24 red, 25-49 blue; cell row 12 holds pixel rows 24 and 25.
  EXPECT_EQ(grid.at(40, 0).glyph_view(), "\u2580");
  EXPECT_EQ(grid.at(40, 0).fg_rgb, 0xFF0000u);
  EXPECT_EQ(grid.at(40, 0).bg_rgb, 0xFF0000u);
  EXPECT_EQ(grid.at(40, 12).fg_rgb, 0xFF0000u);
  EXPECT_EQ(grid.at(40, 12).bg_rgb, 0x0000FFu);
  EXPECT_EQ(grid.at(40, 24).fg_rgb, 0x0000FFu);
  // The picture starts at column 6 on an 80x25 grid, so column 2 is in the margin.
  EXPECT_EQ(grid.at(2, 5).glyph_view(), " ") << "outside the picture stays blank";
}

TEST(ComposePicture, EachPixelIsTheAverageOfItsArea) {
  platform::Frame frame{640, 480, std::vector<uint32_t>(640 * 480)};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame.pixels[size_t(y * 640 + x)] = (x % 2) ? 0xFFFFFF : 0x000000;
  CellGrid grid(80, 25);
  ComposePicture(frame, &grid);
  const uint32_t c = grid.at(40, 10).fg_rgb;
  // Picking single pixels would give 0 or 255. A cell spans 640 / 67, about 9.6 source pixels, so
  // black and white need not balance exactly and 8 either way is allowed.
  EXPECT_NEAR(int(c >> 16), 128, 8);
  EXPECT_EQ(c >> 16, c & 0xFF);
}

}  // namespace
}  // namespace host
