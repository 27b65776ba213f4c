/*
 * Turns the difference between two grids into escape sequences, with shown_ as the record of what
 * the terminal displays. Paint first lets ScrollMovedRows shift rows on the terminal and in shown_
 * alike, then walks the cells and sends a move, the colours and the glyph for those that still
 * differ. The pen and cursor fields carry over from one call to the next, so the returned bytes
 * have to reach the terminal complete and in order; if the screen changes by other means,
 * Invalidate must come before the next Paint.
 */
#include "host/tty/screen_painter.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

void AppendNumber(int n, std::string* out) {
  // The longest int, -2147483648, takes 11 characters, so the conversion always fits. to_chars
  // writes no terminating zero, which is why the append goes by the end pointer.
  char digits[12];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
  out->append(digits, end);
}

void AppendRgb(uint32_t rgb, std::string* out) {
  AppendNumber(int((rgb >> 16) & 0xFF), out);
  *out += ';';
  AppendNumber(int((rgb >> 8) & 0xFF), out);
  *out += ';';
  AppendNumber(int(rgb & 0xFF), out);
}

// Both grids must have the same width: the columns are counted on a alone.
bool SameRow(const CellGrid& a, int row_a, const CellGrid& b, int row_b) {
  for (int column = 0; column < a.columns(); ++column)
    if (!(a.at(column, row_a) == b.at(column, row_b))) return false;
  return true;
}

// A cell no grid holds: rows the terminal filled itself are painted again.
Cell UnknownCell() {
  Cell cell;
  cell.glyph = {'\xFF', '\xFF', '\xFF', '\xFF'};
  return cell;
}

int SquaredDistance(int r, int g, int b, int r2, int g2, int b2) {
  return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

}  // namespace

// Finds the nearest cube colour and the nearest grey and takes the closer one; on a tie the cube
// wins. For 808080 the cube offers 135,135,135 at distance 3*49 = 147, while the average 128 gives
// grey step 12, level 128, at distance 0, so the result is 244. FF0000 is exactly in the cube: 16
// + 36*5 = 196.
int Xterm256Index(uint32_t rgb) {
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int r = int((rgb >> 16) & 0xFF), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
  auto nearest_level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kLevels[size_t(i)] - v) < std::abs(kLevels[size_t(best)] - v)) best = i;
    return best;
  };
  const int ri = nearest_level(r), gi = nearest_level(g), bi = nearest_level(b);
  const int cube_distance = SquaredDistance(r, g, b, kLevels[size_t(ri)], kLevels[size_t(gi)], kLevels[size_t(bi)]);
  // The grey ramp runs 8, 18, .. 238 in steps of 10.
  const int average = (r + g + b) / 3;
  // Averages 13 to 22 give step 1, level 18. The clamp keeps near-white on the last step, 23, and
  // so the index at most 255.
  const int grey = std::min(23, std::max(0, (average - 3) / 10));
  const int grey_level = 8 + 10 * grey;
  const int grey_distance = SquaredDistance(r, g, b, grey_level, grey_level, grey_level);
  if (grey_distance < cube_distance) return 232 + grey;
  return 16 + 36 * ri + 6 * gi + bi;
}

uint32_t ScreenPainter::Shown(uint32_t rgb) const {
  rgb &= 0xFFFFFF;
  if (depth_ == ColourDepth::kDirect) return rgb;
  // The product wraps at 32 bits and the shift leaves its top 8, a slot from 0 to 255. Two colours
  // may share a slot; the later one then replaces the earlier, which costs a new search but gives
  // no wrong index.
  PaletteMemo& memo = palette_memo_[(rgb * 2654435761u) >> 24];
  if (memo.rgb != rgb) memo = PaletteMemo{rgb, Xterm256Index(rgb)};
  return uint32_t(memo.index);
}

void ScreenPainter::AppendColours(const Cell& cell, std::string* out) {
  const uint32_t fg = Shown(cell.fg_rgb), bg = Shown(cell.bg_rgb);
  // The pen is kept in Shown's terms, so two colours with the same palette index need no new
  // escape. An unknown pen forces both colours out.
  const bool fg_changes = !pen_known_ || fg != pen_fg_;
  const bool bg_changes = !pen_known_ || bg != pen_bg_;
  if (!fg_changes && !bg_changes) return;
  const char* const fg_intro = depth_ == ColourDepth::kDirect ? "38;2;" : "38;5;";
  const char* const bg_intro = depth_ == ColourDepth::kDirect ? "48;2;" : "48;5;";
  auto append_colour = [&](uint32_t value) {
    if (depth_ == ColourDepth::kDirect) {
      AppendRgb(value, out);
    } else {
      AppendNumber(int(value), out);
    }
  };
  *out += "\x1B[";
  if (fg_changes) {
    *out += fg_intro;
    append_colour(fg);
    if (bg_changes) *out += ';';
  }
  if (bg_changes) {
    *out += bg_intro;
    append_colour(bg);
  }
  *out += 'm';
  pen_known_ = true;
  pen_fg_ = fg;
  pen_bg_ = bg;
}

// Takes positions from 0, while the terminal counts from 1: row 3, column 7 goes out as ESC[4;8H.
// A move right within the row uses the shorter relative form, so column 5 to 9 is ESC[4C. An
// unknown cursor, -1, always gets the absolute form.
void ScreenPainter::AppendMove(int column, int row, std::string* out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  if (row == cursor_row_ && column > cursor_column_ && cursor_column_ >= 0) {
    *out += "\x1B[";
    if (column - cursor_column_ > 1) AppendNumber(column - cursor_column_, out);
    *out += 'C';
  } else {
    *out += "\x1B[";
    AppendNumber(row + 1, out);
    *out += ';';
    AppendNumber(column + 1, out);
    *out += 'H';
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

void ScreenPainter::ScrollMovedRows(const CellGrid& next, std::string* out) {
  // The shift (rows up, positive, or down, negative) and the band of rows it brings into
  // place that would otherwise be painted again; the best of them if it saves two rows.
  constexpr int kFarthest = 12;
  const int rows = next.rows();
  if (rows < 4) return;
  std::vector<bool> in_place(static_cast<size_t>(rows));
  // Rows that are already right earn a shift nothing, so matching blank rows alone cannot cause a
  // scroll.
  for (int r = 0; r < rows; ++r) in_place[size_t(r)] = SameRow(next, r, shown_, r);
  int best_shift = 0, best_top = 0, best_bottom = -1, best_gain = 1;
  for (int shift = -kFarthest; shift <= kFarthest; ++shift) {
    if (shift == 0) continue;
    int top = -1, gain = 0;
    // The extra pass at r == rows never matches; it closes a run that reaches the last row.
    for (int r = 0; r <= rows; ++r) {
      const int from = r + shift;
      const bool match = r < rows && from >= 0 && from < rows && SameRow(next, r, shown_, from);
      if (match) {
        if (top < 0) top = r, gain = 0;
        if (!in_place[size_t(r)]) ++gain;
        continue;
      }
      if (top >= 0 && gain > best_gain) best_shift = shift, best_top = top, best_bottom = r - 1, best_gain = gain;
      top = -1;
    }
  }
  if (best_shift == 0) return;
  // The region holds the band where it was and where it goes; the rows the scroll brings
  // in at the region's other end are blank on the terminal, unknown here.
  const int region_top = best_shift > 0 ? best_top : best_top + best_shift;
  const int region_bottom = best_shift > 0 ? best_bottom + best_shift : best_bottom;
  const int count = std::abs(best_shift);
  *out += "\x1B[";
  AppendNumber(region_top + 1, out);
  *out += ';';
  AppendNumber(region_bottom + 1, out);
  *out += 'r';
  *out += "\x1B[";
  if (count > 1) AppendNumber(count, out);
  *out += best_shift > 0 ? 'S' : 'T';
  *out += "\x1B[r";  // the whole screen again; this homes the cursor
  cursor_column_ = cursor_row_ = -1;
  const Cell unknown = UnknownCell();
  // Built in a copy because source and target rows overlap. For 25 rows where rows 2-24 move up by
  // one, the region is rows 1-24: rows 1-23 take the row below, and row 24 becomes unknown and is
  // painted.
  CellGrid moved = shown_;
  for (int r = region_top; r <= region_bottom; ++r) {
    const int from = r + best_shift;
    for (int column = 0; column < next.columns(); ++column)
      moved.at(column, r) = from >= region_top && from <= region_bottom ? shown_.at(column, from) : unknown;
  }
  shown_ = std::move(moved);
}

std::string ScreenPainter::Paint(const CellGrid& next) {
  std::string out;
  const bool full = !valid_ || next.columns() != shown_.columns() || next.rows() != shown_.rows();
  if (full) {
    out += "\x1B[0m\x1B[2J";
    pen_known_ = false;
    cursor_column_ = cursor_row_ = -1;
  } else {
    // Only for grids of equal size, since rows of both are compared by the same indices. It must
    // run before the cell loop, which compares against shown_ as the scroll leaves it.
    ScrollMovedRows(next, &out);
  }
  for (int row = 0; row < next.rows(); ++row) {
    for (int column = 0; column < next.columns(); ++column) {
      const Cell& cell = next.at(column, row);
      if (!full) {
        // Cells that differ only in colours the terminal cannot tell apart stay as they are.
        const Cell& old = shown_.at(column, row);
        if (cell == old) continue;
        if (cell.glyph == old.glyph && Shown(cell.fg_rgb) == Shown(old.fg_rgb) &&
            Shown(cell.bg_rgb) == Shown(old.bg_rgb))
          continue;
      }
      AppendMove(column, row, &out);
      AppendColours(cell, &out);
      out += cell.glyph_view();
      // With auto-wrap off the cursor stays on the last column; say we no longer know.
      if (++cursor_column_ >= next.columns()) cursor_column_ = cursor_row_ = -1;
    }
  }
  shown_ = next;
  valid_ = true;
  return out;
}

}  // namespace host
