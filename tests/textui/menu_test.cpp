// The highlight-bar menu: where each item's bar stands, how the keys move it over one or
// two columns, and RunMenu on the test card's menu screens with keys typed.
#include <vector>

#include "flow/menu_tree.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/fader.h"
#include "textui/menu.h"

namespace {

using kirna::MenuSpec;
using testing_support::ScreenTest;

constexpr uint8_t kDown = 0x50, kUp = 0x48, kRight = 0x4D, kLeft = 0x4B;

MenuSpec Geometry(int count, int per_column, int first_row = 10, int rows_per_item = 1) {
  MenuSpec s;
  s.count = uint8_t(count);
  s.perColumn = uint8_t(per_column);
  s.firstRow = uint8_t(first_row);
  s.firstColumn = 17;
  s.width = 23;
  s.rowsPerItem = uint16_t(rows_per_item);
  return s;
}

TEST(MenuGeometry, BarPlacesInBothColumns) {
  struct Case {
    int count, per, first_row, rows_per_item, item;  // item 1-based
    int row, column;                                 // 0-based
  } const cases[] = {
      {6, 6, 12, 1, 1, 11, 16},   {6, 6, 12, 1, 6, 16, 16},   // one column
      {17, 9, 10, 1, 9, 17, 16},  {17, 9, 10, 1, 10, 9, 42},  // second column starts on the first row
      {17, 9, 10, 1, 17, 16, 42}, {7, 4, 12, 1, 6, 12, 42},
      {8, 4, 5, 2, 3, 8, 16},     {8, 4, 5, 2, 7, 8, 42},     // two rows per item
  };
  for (const Case& c : cases) {
    const kirna::BarPlace p = kirna::PlaceOfItem(Geometry(c.count, c.per, c.first_row, c.rows_per_item), c.item - 1);
    EXPECT_EQ(p.row, c.row) << c.count << "/" << c.per << " item " << c.item;
    EXPECT_EQ(p.column, c.column) << c.count << "/" << c.per << " item " << c.item;
  }
}

TEST(MenuGeometry, KeyMovesOverOneAndTwoColumns) {
  struct Case {
    int count, per, from;  // 1-based
    uint8_t code;
    int to;
  } const cases[] = {
      // one column: Left and Right never move; Down stops at the last, Up at the first
      {6, 6, 3, kLeft, 3},   {6, 6, 3, kRight, 3},  {6, 6, 6, kDown, 6},   {6, 6, 1, kUp, 1},
      {6, 6, 2, kDown, 3},   {6, 6, 4, kUp, 3},
      // 17 items, 9 per column
      {17, 9, 9, kRight, 9}, {17, 9, 8, kRight, 17}, {17, 9, 17, kLeft, 8}, {17, 9, 9, kDown, 10},
      {17, 9, 10, kUp, 9},   {17, 9, 10, kLeft, 1},  {17, 9, 1, kRight, 10}, {17, 9, 17, kDown, 17},
      {17, 9, 12, kRight, 12}, {17, 9, 3, kLeft, 3},
      // 7 items, 4 per column
      {7, 4, 4, kRight, 4},  {7, 4, 3, kRight, 7},  {7, 4, 6, kLeft, 2},   {7, 4, 7, kLeft, 3},
      {7, 4, 4, kDown, 5},   {7, 4, 5, kUp, 4},
      // keys that are not moves, and break codes
      {17, 9, 5, 0x1E, 5},   {17, 9, 5, 0xD0, 5},   {17, 9, 12, 0xC8, 12}, {17, 9, 12, 0xCB, 12},
  };
  for (const Case& c : cases) {
    const MenuSpec spec = Geometry(c.count, c.per);
    bool second = c.from > c.per;
    const int to = kirna::MoveInMenu(spec, c.from - 1, c.code, &second) + 1;
    EXPECT_EQ(to, c.to) << c.count << "/" << c.per << " from " << c.from << " key " << int(c.code);
    EXPECT_EQ(second, to > c.per) << c.count << "/" << c.per << " from " << c.from << " key " << int(c.code);
  }
}

TEST(MenuGeometry, DownAndUpWalkEveryItemInOrder) {
  for (const auto& [count, per] : {std::pair{17, 9}, {7, 4}, {6, 3}, {12, 6}, {6, 6}}) {
    const MenuSpec spec = Geometry(count, per);
    bool second = false;
    int item = 0;
    for (int expected = 1; expected < count; ++expected) {
      item = kirna::MoveInMenu(spec, item, kDown, &second);
      ASSERT_EQ(item, expected) << count << "/" << per;
    }
    for (int expected = count - 2; expected >= 0; --expected) {
      item = kirna::MoveInMenu(spec, item, kUp, &second);
      ASSERT_EQ(item, expected) << count << "/" << per;
      ASSERT_EQ(second, item >= per) << count << "/" << per;
    }
  }
}

class RunMenuTest : public ScreenTest {
 protected:
  MenuSpec Section(int menu, int selection) {
    MenuSpec spec = kirna::MenuTree(menu).spec;
    spec.selection = uint8_t(selection);
    return spec;
  }
  // Text memory is the menu screen, with the bar's background (blue) on `item` (1-based,
  // 0 for none) and everything else, foregrounds and characters included, as stored.
  void ExpectScreenWithBar(const MenuSpec& spec, int item) {
    const std::vector<uint8_t> screen = CardBytes(spec.screen.offset, 4000);
    const kirna::BarPlace bar = item ? kirna::PlaceOfItem(spec, item - 1) : kirna::BarPlace{-1, -1};
    int wrong = 0;
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) {
        const int at = (row * 80 + column) * 2;
        const bool on_bar = row == bar.row && column >= bar.column && column < bar.column + spec.width;
        const uint8_t attribute = on_bar ? uint8_t((screen[at + 1] & 0x0F) | 0x10) : screen[at + 1];
        if (TextMemory()[at] != screen[at] || TextMemory()[at + 1] != attribute) {
          if (++wrong <= 5)
            ADD_FAILURE() << "row " << row << " column " << column << ": attribute "
                          << int(TextMemory()[at + 1]) << ", expected " << int(attribute)
                          << (on_bar ? " (bar of item " + std::to_string(item) + ")" : "");
        }
      }
  }
  void ProbeBar(uint64_t at_us, const MenuSpec& spec, int item) {
    Probe(at_us, [this, spec, item](platform::Pc&) {
      SCOPED_TRACE("bar expected on item " + std::to_string(item));
      ExpectScreenWithBar(spec, item);
    });
  }
};

TEST_F(RunMenuTest, KeysMoveTheBarOverBothColumnsAndEnterReturnsTheItem) {
  MenuSpec spec = Section(3, 12);  // 17 items, 9 per column: item 12 is row 3 of column 2
  ProbeBar(700 * kMs, spec, 12);
  Key(750 * kMs, 0xE04B);  // Left to item 3
  ProbeBar(850 * kMs, spec, 3);
  Key(900 * kMs, 0xE050);  // Down to 4
  Key(1000 * kMs, 0xE04D);  // Right to 13
  ProbeBar(1100 * kMs, spec, 13);
  Key(1150 * kMs, 0xE050);  // Down to 14
  Key(1250 * kMs, 0x1C);
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 14);
  ExpectScreenWithBar(spec, 0);  // the bar is gone
  for (int i = 0; i < 768; ++i) ASSERT_EQ(pc().vga().dac()[i], 0) << "the screen is left black";
  EXPECT_EQ(kirna::FadeLevel, -1);
}

TEST_F(RunMenuTest, EntryInTheSecondColumnAndEscReturnsZero) {
  MenuSpec spec = Section(5, 6);  // 7 items, 4 per column: item 6 is row 2 of column 2
  ProbeBar(700 * kMs, spec, 6);
  Key(750 * kMs, 0xE04B);
  ProbeBar(850 * kMs, spec, 2);
  Key(900 * kMs, 0x01);
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 0);
}

TEST_F(RunMenuTest, ImpossibleMovesRepaintTheBarWhereItIs) {
  MenuSpec spec = Section(1, 8);  // the last item
  Key(700 * kMs, 0xE050);  // Down on the last
  ProbeBar(800 * kMs, spec, 8);
  Key(850 * kMs, 0xE04D);  // Right in the second column
  ProbeBar(950 * kMs, spec, 8);
  Key(1000 * kMs, 0x1C);
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 8);
}

TEST_F(RunMenuTest, KeyWhoseReleaseReachesThePortFirstIsIgnored) {
  MenuSpec spec = Section(1, 1);
  // Typed and released while the menu fades in: the key waits in the BIOS buffer, but the
  // port holds its break code when the engine looks.
  Key(100 * kMs, 0xE050);
  ProbeBar(700 * kMs, spec, 1);
  Key(750 * kMs, 0x1C);
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 1);
}

}  // namespace
