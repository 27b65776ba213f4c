/*
 * Draws the virtual display into terminal cells, text character by character and graphics as
 * averaged half-blocks. Changed() compares the display with what it stored at its last call and
 * replaces that at once; Compose() picks the text, picture or too-small path from the video mode
 * and grid size. Each path blanks the whole grid first, so the margins keep nothing from an
 * earlier frame. The text path draws from the same TextFrameKey that Changed() compares.
 */
#include "host/tty/screen_composer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/mouse.h"
#include "platform/pc.h"

namespace host {
namespace {

constexpr const char* kUpperHalfBlock = "\u2580";

Cell BlankCell() {
  Cell blank;
  blank.fg_rgb = 0xAAAAAA;
  blank.bg_rgb = 0x000000;
  return blank;
}

// The average colour of the pixels in [x0,x1) x [y0,y1) of a 640x480 frame.
uint32_t AreaAverage(const platform::Frame& frame, int x0, int x1, int y0, int y1) {
  uint32_t r = 0, g = 0, b = 0;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* line = &frame.pixels[size_t(y) * size_t(frame.width)];
    for (int x = x0; x < x1; ++x) {
      r += (line[x] >> 16) & 0xFF;
      g += (line[x] >> 8) & 0xFF;
      b += line[x] & 0xFF;
    }
  }
  // The area must hold at least one pixel, or this is 0 and the divisions below fail. Adding n / 2
  // rounds to nearest: a sum of 5 over 2 pixels gives 3.
  const uint32_t n = uint32_t((x1 - x0) * (y1 - y0));
  return ((r + n / 2) / n << 16) | ((g + n / 2) / n << 8) | ((b + n / 2) / n);
}

}  // namespace

Placement TextPlacement(int columns, int rows) {
  // Only a height of exactly 24 shortens the screen. Fewer rows still give 25, which would not
  // fit, so Compose() checks the size before it takes the text path.
  const int shown = rows == kFewestTerminalRows ? kFewestTerminalRows : kTextRows;
  return Placement{std::max(0, (columns - kTextColumns) / 2), std::max(0, (rows - shown) / 2), kTextColumns, shown};
}

int LeftOutTextRow(const platform::VisibleText& text, uint16_t line_compare) {
  constexpr int kScanLines = kTextRows * 16;
  // A line compare of 383 puts the split at row 24, so row 23 is left out. From 399 on, the split
  // lies below the 400 visible lines and the blank-row search decides.
  const int split_row = (int(line_compare) + 1) / 16;  // the first row drawn after the split
  if (line_compare < kScanLines - 1 && split_row >= 1 && split_row < kTextRows) return split_row - 1;
  for (int row = kTextRows - 1; row >= 0; --row) {
    const auto& cells = text[size_t(row)];
    const bool blank = std::all_of(cells.begin() + 1, cells.end() - 1, [](const platform::TextCell& c) {
      return c.character == ' ' || c.character == 0 || c.character == 0xFF;
    });
    if (blank) return row;
  }
  return kTextRows - 1;
}

Placement PicturePlacement(int columns, int rows) {
  // A cell is about twice as high as it is wide, so a half-block is near square: a 4:3
  // picture of W cells across and H cells down has W / (2 H) = 4 / 3.
  int height = std::min(rows, columns * 3 / 8);
  // The + 1 rounds to the nearest column: 25 rows give 67, not 66. An 80x24 terminal gets 64x24
  // cells starting at column 8.
  int width = std::min(columns, (height * 8 + 1) / 3);
  height = std::max(height, 0);
  width = std::max(width, 0);
  return Placement{(columns - width) / 2, (rows - height) / 2, width, height};
}

bool TextFrameKey::operator==(const TextFrameKey& o) const {
  static_assert(sizeof(platform::VisibleText) == 25 * 80 * 2, "text cells are two plain bytes");
  // Comparing raw bytes works because the cells have no padding, which the assertion on the size
  // checks.
  return std::memcmp(&text, &o.text, sizeof text) == 0 && colours == o.colours && blink == o.blink &&
         pointer_column == o.pointer_column && pointer_row == o.pointer_row && line_compare == o.line_compare;
}

TextFrameKey TakeTextFrameKey(const platform::Vga& vga, const platform::Mouse& mouse) {
  TextFrameKey key;
  key.text = vga.Text();
  // Colours are taken after the DAC, so a fade changes the key even while the text stays the same.
  for (int c = 0; c < 16; ++c) key.colours[size_t(c)] = vga.DacRgb(vga.DacIndexOfTextColour(c));
  key.blink = vga.blink_enabled();
  key.line_compare = vga.line_compare();
  // A hidden pointer leaves both at -1, which matches no cell. Otherwise pixels become 8x8 cells:
  // x 639 is column 79.
  if (mouse.pointer_visible()) {
    key.pointer_column = mouse.x() / 8;
    key.pointer_row = mouse.y() / 8;
  }
  return key;
}

void ComposeText(const platform::Vga& vga, const platform::Mouse& mouse, CellGrid* grid) {
  grid->Fill(BlankCell());
  const Placement place = TextPlacement(grid->columns(), grid->rows());
  const TextFrameKey key = TakeTextFrameKey(vga, mouse);
  const auto& colours = key.colours;
  const bool blink = key.blink;
  const int pointer_row = key.pointer_row;
  const int pointer_column = key.pointer_column;
  const platform::VisibleText& text = key.text;
  const int left_out = LeftOutTextRow(text, key.line_compare);
  for (int shown = 0; shown < place.rows; ++shown) {
    // With 24 rows and row 23 left out, shown rows 0 to 22 are themselves and shown row 23 takes
    // text row 24.
    const int row = TextRowShownAt(shown, place.rows, left_out);
    for (int column = 0; column < kTextColumns; ++column) {
      const platform::TextCell& source = text[size_t(row)][size_t(column)];
      uint8_t attribute = source.attribute;
      // The driver's text pointer inverts the cell's colours (screen mask 77FFh).
      if (row == pointer_row && column == pointer_column) attribute ^= 0x77;
      // With blinking on, bit 7 blinks instead of brightening the background; a steady
      // picture is kinder in a terminal, so the foreground simply stays.
      const int background = blink ? (attribute >> 4) & 7 : attribute >> 4;
      Cell& cell = grid->at(place.column + column, place.row + shown);
      cell.SetGlyph(platform::Cp437ToUtf8(source.character));
      cell.fg_rgb = colours[size_t(attribute & 0x0F)];
      cell.bg_rgb = colours[size_t(background)];
    }
  }
}

void ComposePicture(const platform::Frame& frame, CellGrid* grid) {
  grid->Fill(BlankCell());
  const Placement place = PicturePlacement(grid->columns(), grid->rows());
  // Fewer than three columns, or no rows, round to an empty picture; leaving here avoids dividing
  // by zero below.
  if (place.columns == 0 || place.rows == 0) return;
  // The grid's 640-column limit allows at most 240 picture rows, so 480 half-rows: no area of a
  // 640x480 frame is ever empty.
  const int pixel_rows = place.rows * 2;
  for (int row = 0; row < place.rows; ++row) {
    const int top0 = (row * 2) * frame.height / pixel_rows, top1 = (row * 2 + 1) * frame.height / pixel_rows;
    const int bottom1 = (row * 2 + 2) * frame.height / pixel_rows;
    for (int column = 0; column < place.columns; ++column) {
      const int x0 = column * frame.width / place.columns, x1 = (column + 1) * frame.width / place.columns;
      Cell& cell = grid->at(place.column + column, place.row + row);
      cell.SetGlyph(kUpperHalfBlock);
      cell.fg_rgb = AreaAverage(frame, x0, x1, top0, top1);
      cell.bg_rgb = AreaAverage(frame, x0, x1, top1, bottom1);
    }
  }
}

void ComposeTooSmall(CellGrid* grid) {
  grid->Fill(BlankCell());
  const std::string message = "Please make this window at least 80x24 (it is " + std::to_string(grid->columns()) +
                              "x" + std::to_string(grid->rows()) + ")";
  // A message wider than the grid starts at column 0 and Print() cuts its end.
  const int column = std::max(0, (grid->columns() - int(message.size())) / 2);
  grid->Print(column, grid->rows() / 2, message, 0xFFFFFF, 0x000000);
}

bool ScreenComposer::Changed(platform::Pc& pc, const CellGrid& grid) {
  platform::Vga& vga = pc.vga();
  const bool same_size = grid.columns() == last_columns_ && grid.rows() == last_rows_;
  if (vga.graphics()) {
    const uint64_t fingerprint = vga.Fingerprint();
    const bool changed = !have_last_ || !last_graphics_ || !same_size || fingerprint != last_fingerprint_;
    // The new state is stored even when the answer is yes, so a caller that skips composing then
    // will not be told of that change again.
    last_fingerprint_ = fingerprint;
    last_graphics_ = true;
    last_columns_ = grid.columns();
    last_rows_ = grid.rows();
    have_last_ = true;
    return changed;
  }
  TextFrameKey key = TakeTextFrameKey(vga, pc.mouse());
  // last_text_ survives a spell of graphics, so the mode is tested too: returning to an identical
  // text screen must still redraw it.
  const bool changed = !have_last_ || last_graphics_ || !same_size || !(key == last_text_);
  last_text_ = key;
  last_graphics_ = false;
  last_columns_ = grid.columns();
  last_rows_ = grid.rows();
  have_last_ = true;
  return changed;
}

void ScreenComposer::Compose(platform::Pc& pc, CellGrid* grid) {
  platform::Vga& vga = pc.vga();
  // The minimum size applies to text only, since a picture scales down to whatever grid there is.
  if (vga.graphics()) {
    vga.Render(&frame_);
    ComposePicture(frame_, grid);
  } else if (grid->columns() < kTextColumns || grid->rows() < kFewestTerminalRows) {
    ComposeTooSmall(grid);
  } else {
    ComposeText(vga, pc.mouse(), grid);
    // Only a 24-row grid gets here with too few rows. The flag is never reset, so it stays true
    // after the terminal grows.
    if (grid->rows() < kTextRows) left_out_a_row_ = true;
  }
}

}  // namespace host
