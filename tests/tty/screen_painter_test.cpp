// The painter rewrites only the cells that changed, and nothing when nothing did.
#include "host/tty/screen_painter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {
namespace {

// The letters run on from row to row and start again after z. With 10 columns, row 2 starts at
// letter 20, which is u.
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
  // Reset, clear, move home, then both colours in one sequence. The second row needs only a move,
  // because the pen still has the right colours.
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
  // Moves count from 1, so cell 2,1 is "2;3H". After XY the cursor stands at column 4, and three
  // steps right reach column 7. The last cell changed only its background, so only that is sent,
  // and its letter u is written again to show it.
  EXPECT_EQ(painter.Paint(grid), "\x1b[2;3HXY\x1b[3C\u2580\x1b[3;1H\x1b[48;2;17;34;51mu");
  // The painter knows where it left the cursor and the pen: back to the old background.
  grid.at(1, 2).SetGlyph("Z");
  // Writing the u left the cursor on cell 1,2, so Z needs no move.
  EXPECT_EQ(painter.Paint(grid), "\x1b[48;2;0;0;170mZ");
}

TEST(ScreenPainter, NewSizeOrInvalidateRedrawsAll) {
  ScreenPainter painter(ColourDepth::kDirect);
  painter.Paint(Letters(4, 2));
  // Only the start is compared: whatever follows, a new size must begin with a reset and a clear.
  EXPECT_EQ(painter.Paint(Letters(5, 2)).rfind("\x1b[0m\x1b[2J", 0), 0u);
  painter.Invalidate();
  const std::string again = painter.Paint(Letters(5, 2));
  // The same frame would otherwise give an empty string, as an unchanged one does.
  EXPECT_EQ(again.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_NE(again.find("abcde"), std::string::npos);
}

// Just enough of a terminal to follow the painter: cursor moves, 24-bit colours, text
// without auto-wrap, clear, scroll region (which homes the cursor) and scroll up/down
// (which bring in blank rows in the current background).
class TerminalModel {
 public:
  TerminalModel(int columns, int rows) : screen_(columns, rows) {}
  const CellGrid& screen() const { return screen_; }

  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      // Text is taken one UTF-8 character at a time, the lead byte with its continuation bytes, so
      // the three bytes of a half block fill one cell.
      if (bytes[i] != '\x1b') {
        size_t n = 1;
        while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) ++n;
        // Past the right edge the text is dropped and the cursor stays, which is the missing
        // auto-wrap.
        if (column_ < screen_.columns()) {
          Cell& cell = screen_.at(column_, row_);
          cell.SetGlyph(std::string_view(bytes).substr(i, n));
          cell.fg_rgb = fg_;
          cell.bg_rgb = bg_;
          ++column_;
        }
        i += n;
        continue;
      }
      ASSERT_EQ(bytes[i + 1], '[');
      size_t end = i + 2;
      while (!std::isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
      std::vector<int> args;
      std::string digits;
      // The loop includes the final letter, because that is what closes the last number. "2;3H"
      // gives 2 and 3, and a bare "H" gives -1, which stands for a number left out.
      for (size_t k = i + 2; k <= end; ++k) {
        if (std::isdigit(static_cast<unsigned char>(bytes[k]))) {
          digits += bytes[k];
        } else {
          args.push_back(digits.empty() ? -1 : std::stoi(digits));
          digits.clear();
        }
      }
      Control(bytes[end], args);
      i = end + 1;
    }
  }

 private:
  // Both a number left out and one not sent at all fall back to the default.
  int Arg(const std::vector<int>& args, size_t k, int otherwise) const {
    return k < args.size() && args[k] >= 0 ? args[k] : otherwise;
  }
  void Control(char final, const std::vector<int>& args) {
    switch (final) {
      case 'H': row_ = Arg(args, 0, 1) - 1; column_ = Arg(args, 1, 1) - 1; break;
      case 'C': column_ += Arg(args, 0, 1); break;
      case 'J': screen_.Fill(Blank()); break;
      case 'r':
        top_ = Arg(args, 0, 1) - 1;
        bottom_ = Arg(args, 1, screen_.rows()) - 1;
        row_ = column_ = 0;
        break;
      case 'S':
      case 'T': {
        const int n = Arg(args, 0, 1), shift = final == 'S' ? n : -n;
        // Rows are read from the old screen and written to a copy; in place, a scroll down would
        // read rows it had just overwritten. With "2S" row 0 takes row 2, and the last two rows of
        // the region become blank.
        CellGrid moved = screen_;
        for (int r = top_; r <= bottom_; ++r)
          for (int c = 0; c < screen_.columns(); ++c)
            moved.at(c, r) = r + shift >= top_ && r + shift <= bottom_ ? screen_.at(c, r + shift) : Blank();
        screen_ = moved;
        break;
      }
      case 'm':
        for (size_t k = 0; k < args.size(); ++k) {
          if (args[k] == 0) fg_ = 0xAAAAAA, bg_ = 0;
          if ((args[k] == 38 || args[k] == 48) && Arg(args, k + 1, 0) == 2) {
            const uint32_t rgb = uint32_t(Arg(args, k + 2, 0) << 16 | Arg(args, k + 3, 0) << 8 | Arg(args, k + 4, 0));
            (args[k] == 38 ? fg_ : bg_) = rgb;
            // Steps over the colour's own numbers. Otherwise the zeros in "48;2;0;0;170" would be
            // read as resets.
            k += 4;
          }
        }
        break;
      default:
        // A sequence the model does not know fails the test, so a painter that learns a new one
        // needs it added here.
        ADD_FAILURE() << "unexpected control " << final;
    }
  }
  Cell Blank() const {
    Cell cell;
    cell.bg_rgb = bg_;
    return cell;
  }

  CellGrid screen_;
  int row_ = 0, column_ = 0, top_ = 0, bottom_ = 1000;
  uint32_t fg_ = 0xAAAAAA, bg_ = 0;
};

// An article of numbered lines scrolling under a status row that stays, by one row and by
// several, up and down, and a jump too far to follow: the terminal always ends up showing
// the frame, and a move of the article costs far less than painting it again.
TEST(ScreenPainter, ScrolledRowsAreMovedByTheTerminal) {
  constexpr int kColumns = 30, kRows = 10;
  auto frame = [&](int first_line) {
    CellGrid grid(kColumns, kRows);
    for (int r = 0; r < kRows - 1; ++r) {
      // Every third line is yellow, so a scroll must carry colours along with the text.
      grid.Print(0, r, "line " + std::to_string(first_line + r), (first_line + r) % 3 ? 0xAAAAAA : 0xFFFF55, 0x0000AA);
    }
    // The status digit changes with each odd step, so the bottom row has to be repainted in place
    // while the rows above it move.
    grid.Print(0, kRows - 1, "status " + std::to_string(first_line % 2), 0x000000, 0xAAAAAA);
    return grid;
  };
  ScreenPainter painter(ColourDepth::kDirect);
  TerminalModel terminal(kColumns, kRows);
  terminal.Feed(painter.Paint(frame(0)));
  ScreenPainter fresh(ColourDepth::kDirect);
  // A painter without a previous frame gives the cost of a full repaint to measure against.
  const size_t whole_frame = fresh.Paint(frame(100)).size();
  int line = 0;
  // Nine rows hold the article, so the steps of 40 and -12 leave no line on screen to reuse. The
  // line number never falls below 0.
  for (int step : {1, 1, 3, -1, -2, 5, 40, -12, 1}) {
    line += step;
    SCOPED_TRACE("scrolled to line " + std::to_string(line));
    const std::string bytes = painter.Paint(frame(line));
    terminal.Feed(bytes);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        ASSERT_EQ(terminal.screen().at(c, r), frame(line).at(c, r)) << "cell " << c << "," << r;
    if (std::abs(step) == 1) {
      EXPECT_LT(bytes.size() * 3, whole_frame) << "a move by one row repaints one row";
    }
  }
}

TEST(ScreenPainter, PaletteColoursAndChangesTheyCannotShow) {
  ScreenPainter painter(ColourDepth::k256);
  CellGrid grid = Letters(2, 1);
  // 0xAAAAAA is nearest to grey 248, whose level is 168, and 0x0000AA to cube colour 19, whose
  // blue is 175.
  EXPECT_EQ(painter.Paint(grid), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;248;48;5;19mab");
  // A step of a fade too small for the palette: the terminal would show the same.
  grid.at(0, 0).fg_rgb = 0xABABAB;
  // 0xAB is still nearest to the same grey, so the comparison has to be made on palette indexes
  // and not on RGB.
  EXPECT_EQ(painter.Paint(grid), "");
  grid.at(0, 0).fg_rgb = 0xFF0000;
  EXPECT_EQ(painter.Paint(grid), "\x1b[1;1H\x1b[38;5;196ma");
}

TEST(Xterm256Index, CubeAndGreys) {
  struct Case {
    uint32_t rgb;
    int index;
  };
  // The cube is 16 + 36r + 6g + b with steps 0 to 5: 0x5F87AF has steps 1, 2, 3, so 16 + 36 + 12 +
  // 3 = 67. Greys start at 232 with level 8 and rise by 10, so 0x808080 is 232 + 12 = 244. Black
  // and white come from the cube, as 16 and 231.
  for (const Case& c : {Case{0x000000, 16}, Case{0xFFFFFF, 231}, Case{0xFF0000, 196}, Case{0x5F87AF, 67},
                        Case{0x808080, 244}, Case{0x121212, 233}, Case{0x0000AA, 19}})
    EXPECT_EQ(Xterm256Index(c.rgb), c.index) << std::hex << c.rgb;
}

}  // namespace
}  // namespace host
