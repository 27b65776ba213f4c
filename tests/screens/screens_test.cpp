// The demo issue's text screens: every menu item stands where its menu paints the bar,
// on black, and the options screen leaves room for the song title and font name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/screen_source.h"

namespace kirna::screens {
namespace {

// Screen sources are compiled to 4,000 bytes of text memory, and the tests read single cells out
// of the result. LoadScreen compiles a source from the screen directory and turns each compile
// error into a test failure; the menu, options and blink tests then check characters and colours
// by row and column. The error tests feed small sources built in memory straight to CompileScreen.
std::vector<uint8_t> LoadScreen(const std::string& id) {
  const std::string path = std::string(KIRNA_SCREEN_DIR) + "/" + id + ".screen";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ScreenResult result = CompileScreen(source, path);
  for (const auto& e : result.errors) ADD_FAILURE() << e.ToString();
  return result.bytes;
}

// Rows and columns count from 0 here, and a cell is a character byte followed by its attribute.
// Row 1, column 2 has its character at (80 + 2) x 2 = 164 and its attribute at 165.
uint8_t Char(const std::vector<uint8_t>& s, int row, int column) { return s[(row * 80 + column) * 2]; }
uint8_t Attr(const std::vector<uint8_t>& s, int row, int column) { return s[(row * 80 + column) * 2 + 1]; }

// The menus' geometry (rows and columns 1-based, as the menu engine takes them).
struct MenuCase {
  const char* screen;
  int count;
  // Items beyond this number go into the second column, starting again at first_row.
  int per_column;
  int first_row;
  std::vector<std::string> first_labels;  // the labels of the first items, in order
};

// Counted from 1, so the first bar covers columns 16 to 38 counted from 0, and the second, 26
// further on, columns 42 to 64.
constexpr int kFirstColumn = 17;
constexpr int kBarWidth = 23;
constexpr int kSecondColumnOffset = 26;
constexpr uint8_t kBullet = 0xF9;

class MenuScreens : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuScreens, ItemsSitUnderTheBarOnBlack) {
  const MenuCase& c = GetParam();
  const std::vector<uint8_t> screen = LoadScreen(c.screen);
  // Stops here if the size is wrong, because Char and Attr index without a bounds check.
  ASSERT_EQ(screen.size(), 4000u);
  for (int item = 1; item <= c.count; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    const bool second = item > c.per_column;
    // Turns the menu's 1-based row into a 0-based one. With first_row 10 and nine items a column,
    // item 10 is the first of the second column: row 9, left edge 42.
    const int row = c.first_row - 1 + (second ? item - c.per_column - 1 : item - 1);
    const int left = kFirstColumn - 1 + (second ? kSecondColumnOffset : 0);
    EXPECT_EQ(Char(screen, row, left), ' ') << "the bar starts on a blank cell";
    EXPECT_EQ(Char(screen, row, left + 1), kBullet);
    EXPECT_NE(Char(screen, row, left + 3), ' ') << "the label follows the bullet";
    // This is the first cell to the right of the bar; a label running too long would show here.
    EXPECT_EQ(Char(screen, row, left + kBarWidth), ' ') << "the label ends inside the bar";
    for (int column = left; column < left + kBarWidth; ++column) {
      // The high four bits are the background and the blink bit, so zero means steady black.
      EXPECT_EQ(Attr(screen, row, column) & 0xF0, 0) << "column " << column << " is not on black";
      EXPECT_NE(Attr(screen, row, column) & 0x0F, 0x01) << "blue text would vanish under the bar";
    }
  }
  for (size_t i = 0; i < c.first_labels.size(); ++i) {
    std::string label;
    // Starts two cells after the bullet, at column 19 counted from 0, and stops with the bar at
    // column 38, giving 20 characters.
    for (int column = kFirstColumn + 2; column < kFirstColumn - 1 + kBarWidth; ++column) {
      label += static_cast<char>(Char(screen, c.first_row - 1 + static_cast<int>(i), column));
    }
    // The added space makes the label end there: "Deepvault" does not match a screen that says
    // "Deepvault, part one".
    EXPECT_EQ(label.substr(0, c.first_labels[i].size() + 1), c.first_labels[i] + " ");
  }
  // No bullet where no item is: the row below the first column's last item.
  const int below = c.first_row - 1 + std::min(c.count, c.per_column);
  // Counted from 0, kFirstColumn is one cell right of the bar's left edge, which is the bullet's
  // column.
  EXPECT_NE(Char(screen, below, kFirstColumn), kBullet);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, MenuScreens,
    ::testing::Values(
        MenuCase{"SCR_MAIN", 6, 6, 12,
                 {"Cover Story", "PC Previews", "Reviews", "Strategy", "Screen Shots", "Conclusion"}},
        MenuCase{"SCR_SECTION_1", 8, 4, 12, {"Into the Deepvault"}},
        MenuCase{"SCR_SECTION_2", 6, 3, 13, {"Redline Rally '96"}},
        MenuCase{"SCR_SECTION_3", 17, 9, 10, {"Starlance: Vanguard", "Brickton"}},
        MenuCase{"SCR_SECTION_4", 12, 6, 11, {"Deepvault, part one"}},
        MenuCase{"SCR_SECTION_5", 7, 4, 12, {"Deepvault"}}),
    [](const auto& info) { return std::string(info.param.screen); });

TEST(OptionsScreen, LeavesBlankCellsForTheTitleAndFontName) {
  const std::vector<uint8_t> screen = LoadScreen("SCR_OPTIONS");
  for (int row : {13, 17}) {  // counted from 0, as the cursor is placed
    SCOPED_TRACE("row " + std::to_string(row));
    for (int column = 40; column <= 52; ++column) {
      EXPECT_EQ(Char(screen, row, column), 0x20) << column;
      EXPECT_EQ(Attr(screen, row, column), 0x07) << column;
    }
    bool labelled = false;
    // Columns 0 and 1 are left out, so a frame character at the edge does not count as a label.
    for (int column = 0; column < 40; ++column) labelled = labelled || (Char(screen, row, column) > ' ' && column > 1);
    EXPECT_TRUE(labelled) << "the label stands before column 40";
  }
}

TEST(SectionMenus, LeaveNoEmptyBandsInsideTheFrame) {
  // Rows 2 to 20 hold the title, the drawing and the menu; the rows below are the help
  // line and the footer, which stand apart on purpose. An empty row is blank on black
  // from frame to frame; two in a row make a band.
  for (const char* id : {"SCR_SECTION_1", "SCR_SECTION_2", "SCR_SECTION_3", "SCR_SECTION_4", "SCR_SECTION_5"}) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> screen = LoadScreen(id);
    int empty_run = 0;
    for (int row = 1; row <= 19; ++row) {
      bool empty = true;
      // Columns 0 and 79 belong to the frame and are skipped; the loop ends at the first cell that
      // is not empty.
      for (int column = 1; column <= 78 && empty; ++column) {
        const uint8_t c = Char(screen, row, column);
        // Characters 0 and FFh look blank just as a space does. A coloured background counts as
        // content, even without a character.
        empty = (c == ' ' || c == 0 || c == 0xFF) && (Attr(screen, row, column) & 0xF0) == 0;
      }
      empty_run = empty ? empty_run + 1 : 0;
      // The loop's row counts from 0, so the row before it has the 1-based number row, and the
      // current one row + 1.
      EXPECT_LT(empty_run, 2) << "rows " << row << " and " << row + 1 << " (1-based) are both empty";
    }
  }
}

TEST(AllScreens, NeverBlink) {
  for (const char* id : {"SCR_MAIN", "SCR_SECTION_1", "SCR_SECTION_2", "SCR_SECTION_3", "SCR_SECTION_4",
                         "SCR_SECTION_5", "SCR_OPTIONS"}) {
    const std::vector<uint8_t> screen = LoadScreen(id);
    // Attributes are the odd bytes, and bit 7 is the blink bit. Stopping at the first hit avoids a
    // failure for every cell of a blinking area.
    for (size_t i = 1; i < screen.size(); i += 2) ASSERT_EQ(screen[i] & 0x80, 0) << id << " cell " << i / 2;
  }
}

struct BadScreen {
  const char* name;
  std::string source;
  // Counted from 1 over the whole source, with the key lines and headings included.
  int line;
  const char* message_part;
};

class ScreenErrors : public ::testing::TestWithParam<BadScreen> {};

// With an empty line this gives blank rows, so Layer(25, "") is a complete layer with nothing
// drawn in it.
std::string Layer(int lines, const std::string& line) {
  std::string out;
  for (int i = 0; i < lines; ++i) out += line + "\n";
  return out;
}

TEST_P(ScreenErrors, AreReportedWithTheirLine) {
  const BadScreen& c = GetParam();
  const ScreenResult result = CompileScreen(c.source, "bad.screen");
  // Must stop the test, since front() on an empty error list is undefined.
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.errors.front().line, c.line);
  EXPECT_NE(result.errors.front().message.find(c.message_part), std::string::npos) << result.errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenErrors,
    ::testing::Values(
        BadScreen{"BlinkAttribute", "key . 87\ntext\n" + Layer(25, "") + "colours\n" + Layer(25, ""), 1, "bit 7"},
        BadScreen{"ShortTextLayer", "key . 07\ntext\n" + Layer(24, "") + "colours\n" + Layer(25, ""), 2, "24 lines"},
        BadScreen{"UnknownKey", "key . 07\ntext\n" + Layer(25, "") + "colours\nx\n" + Layer(24, ""), 29, "legend"},
        BadScreen{"NotCodePage437", "key . 07\ntext\n\xE2\x82\xAC\n" + Layer(24, "") + "colours\n" + Layer(25, ""), 3,
                  "U+20AC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenSource, PlacesCharactersAndColours) {
  // E2 95 94 is the UTF-8 form of the double-line corner, C9h in code page 437. The x after \x94
  // is not a hex digit, so it ends the escape and stands as a character of its own; a letter from
  // a to f there would be read into the escape.
  const std::string source = "key . 07\nkey a 1E\ntext\n\xE2\x95\x94x\n" + Layer(24, "") + "colours\n.a\n" + Layer(24, "");
  const ScreenResult result = CompileScreen(source, "ok.screen");
  ASSERT_TRUE(result.ok()) << result.errors.front().ToString();
  EXPECT_EQ(result.bytes[0], 0xC9);
  EXPECT_EQ(result.bytes[1], 0x07);
  EXPECT_EQ(result.bytes[2], 'x');
  EXPECT_EQ(result.bytes[3], 0x1E);
  // The last cell's attribute: its row is an empty line in the source, yet the cell still gets
  // 07h.
  EXPECT_EQ(result.bytes[3999], 0x07);
}

}  // namespace
}  // namespace kirna::screens
