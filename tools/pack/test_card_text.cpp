// Text screens and articles of the test card.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "pack/test_card.h"

namespace kirna::testcard {
namespace {

constexpr int kColumns = 80;
constexpr int kScreenRows = 25;
constexpr uint8_t kPlain = 0x07;
constexpr uint8_t kDim = 0x08;
constexpr uint8_t kBright = 0x0F;
constexpr uint8_t kFrame = 0x09;
constexpr uint8_t kBullet = 0xFE;

// Rows of 80 cells (character, attribute), addressed from 0.
class Cells {
 public:
  explicit Cells(size_t bytes) : bytes_(bytes) {
    for (size_t i = 0; i + 1 < bytes_.size(); i += 2) {
      bytes_[i] = ' ';
      bytes_[i + 1] = kPlain;
    }
  }
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    const size_t at = (size_t(row) * kColumns + col) * 2;
    if (col < 0 || col >= kColumns || at + 1 >= bytes_.size()) return;
    bytes_[at] = ch;
    bytes_[at + 1] = attr;
  }
  void Text(int row, int col, std::string_view text, uint8_t attr) {
    for (char c : text) Put(row, col++, static_cast<uint8_t>(c), attr);
  }
  void Fill(int row, int col, int count, uint8_t ch, uint8_t attr) {
    for (int i = 0; i < count; ++i) Put(row, col + i, ch, attr);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

std::string Format(const char* format, auto... args) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A menu as the program lays it out: rows and columns 1-based, the second column 26 columns
// to the right of the first.
struct MenuLayout {
  const char* screen;
  int section;  // 0 for the main menu
  int count;
  int per_column;
  int first_row;
  int first_column;
};
constexpr MenuLayout kMenus[] = {
    {"SCR_MAIN", 0, 6, 6, 12, 17},      {"SCR_SECTION_1", 1, 8, 4, 12, 17}, {"SCR_SECTION_2", 2, 6, 3, 13, 17},
    {"SCR_SECTION_3", 3, 17, 9, 10, 17}, {"SCR_SECTION_4", 4, 12, 6, 11, 17}, {"SCR_SECTION_5", 5, 7, 4, 12, 17},
};
constexpr int kBarWidth = 23;
constexpr int kSecondColumnShift = 26;

std::string ItemTarget(const MenuLayout& menu, int item) {
  if (menu.section == 0) return item == 6 ? "TXT_MAIN_6" : Format("SCR_SECTION_%d", item);
  if (menu.section == 5) return Format("PIC_GALLERY_%d", item);
  return Format("TXT_S%d_%d", menu.section, item);
}

// The label fits the 20 cells behind the blank, the bullet and a space.
std::string ItemLabel(const MenuLayout& menu, int item) {
  const std::string target = ItemTarget(menu, item);
  const std::string prefix = menu.section == 0 ? "" : Format("S%d ", menu.section);
  const std::string long_form = prefix + Format("item %d ", item) + target;
  if (long_form.size() <= kBarWidth - 3) return long_form;
  return prefix + Format("#%d ", item) + target;
}

void Frame(Cells& cells, int top, int left, int bottom, int right, uint8_t attr) {
  cells.Put(top, left, 0xC9, attr);
  cells.Put(top, right, 0xBB, attr);
  cells.Put(bottom, left, 0xC8, attr);
  cells.Put(bottom, right, 0xBC, attr);
  cells.Fill(top, left + 1, right - left - 1, 0xCD, attr);
  cells.Fill(bottom, left + 1, right - left - 1, 0xCD, attr);
  for (int row = top + 1; row < bottom; ++row) {
    cells.Put(row, left, 0xBA, attr);
    cells.Put(row, right, 0xBA, attr);
  }
}

// Common furniture: a double frame, the id on the top border, row numbers (1-based) down the
// left edge and a column ruler (1-based) along the bottom.
void ScreenFurniture(Cells& cells, const CatalogueEntry& entry) {
  Frame(cells, 0, 0, kScreenRows - 1, kColumns - 1, kFrame);
  cells.Text(0, 3, Format(" %s  text screen, %u bytes at offset %u ", entry.id, entry.length, entry.offset), kBright);
  for (int row = 1; row < kScreenRows - 1; ++row) cells.Text(row, 1, Format("%02d", row + 1), kDim);
  for (int col = 4; col < kColumns - 1; ++col) {
    cells.Put(kScreenRows - 3, col, static_cast<uint8_t>('0' + (col + 1) / 10 % 10), kDim);
    cells.Put(kScreenRows - 2, col, static_cast<uint8_t>('0' + (col + 1) % 10), kDim);
  }
}

// All 256 characters in a 16x16 block, row labels on the left.
void CharacterTable(Cells& cells, int top, int left, int spacing) {
  cells.Text(top - 1, left, "CP437 00h-FFh", kDim);
  for (int code = 0; code < 256; ++code) {
    const int row = top + code / 16;
    if (code % 16 == 0) cells.Text(row, left - 2, Format("%X", code / 16), kDim);
    cells.Put(row, left + (code % 16) * spacing, static_cast<uint8_t>(code), kPlain);
  }
}

std::vector<uint8_t> MenuScreen(const CatalogueEntry& entry, const MenuLayout& menu) {
  Cells cells(entry.length);
  ScreenFurniture(cells, entry);
  const int second_rows = menu.count - menu.per_column;
  cells.Text(2, 4, menu.section == 0 ? "Main menu" : Format("Section menu %d", menu.section).c_str(), kBright);
  cells.Text(3, 4, Format("%d items, %d in the first column; bar %d cells from column %d", menu.count,
                          std::min(menu.count, menu.per_column), kBarWidth, menu.first_column),
             kPlain);
  cells.Text(4, 4, Format("column 1: rows %d..%d", menu.first_row, menu.first_row + std::min(menu.count, menu.per_column) - 1),
             kPlain);
  if (second_rows > 0)
    cells.Text(5, 4, Format("column 2: rows %d..%d from column %d", menu.first_row, menu.first_row + second_rows - 1,
                            menu.first_column + kSecondColumnShift),
               kPlain);
  cells.Text(6, 4, "(rows and columns counted from 1)", kDim);
  for (int item = 1; item <= menu.count; ++item) {
    const bool first_column = item <= menu.per_column;
    const int row = menu.first_row - 1 + (first_column ? item - 1 : item - menu.per_column - 1);
    const int col = menu.first_column - 1 + (first_column ? 0 : kSecondColumnShift);
    cells.Fill(row, col, kBarWidth, ' ', kPlain);
    cells.Put(row, col + 1, kBullet, 0x0E);
    cells.Text(row, col + 3, ItemLabel(menu, item), kPlain);
  }
  if (menu.section == 0) CharacterTable(cells, 5, 46, 2);
  return cells.Take();
}

// The song title is printed from row 13, column 40 and the font name from row 17, column 40
// (counted from 0), in attribute 07h: those cells stay blank.
std::vector<uint8_t> OptionsScreen(const CatalogueEntry& entry) {
  Cells cells(entry.length);
  ScreenFurniture(cells, entry);
  cells.Text(2, 4, "Options screen", kBright);
  cells.Text(3, 4, "title at row 13, font at row 17,", kPlain);
  cells.Text(4, 4, "both from column 40 (from 0)", kPlain);
  for (int row : {13, 17}) cells.Fill(row, 4, 54 - 4, ' ', kPlain);
  const std::string song_label = "Song (- and +):";
  const std::string font_label = "Font ([ and ]):";
  cells.Text(13, 39 - static_cast<int>(song_label.size()), song_label, 0x0B);
  cells.Text(17, 39 - static_cast<int>(font_label.size()), font_label, 0x0B);
  cells.Text(14, 40, "^ col 40", kDim);
  cells.Text(18, 40, "^ col 40", kDim);
  CharacterTable(cells, 4, 60, 1);
  // Frames that only look right when line glyphs reach the cell edges.
  cells.Text(6, 4, "\xDA\xC4\xC2\xC4\xBF \xC9\xCD\xCB\xCD\xBB \xD5\xCD\xD1\xCD\xB8 \xD6\xC4\xD2\xC4\xB7", kPlain);
  cells.Text(7, 4, "\xC3\xC4\xC5\xC4\xB4 \xCC\xCD\xCE\xCD\xB9 \xC6\xCD\xD8\xCD\xB5 \xC7\xC4\xD7\xC4\xB6", kPlain);
  cells.Text(8, 4, "\xC0\xC4\xC1\xC4\xD9 \xC8\xCD\xCA\xCD\xBC \xD4\xCD\xCF\xCD\xBE \xD3\xC4\xD0\xC4\xBD", kPlain);
  cells.Text(9, 4, "\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xDC\xDC\xDF\xDF\xDD\xDE", kPlain);
  return cells.Take();
}

std::string WhoReads(std::string_view id) {
  if (id == "TXT_INTRO") return "intro article";
  if (id == "TXT_CLOSING") return "closing article";
  if (id == "TXT_MAIN_6") return "main menu item 6";
  int section = 0;
  int item = 0;
  if (std::sscanf(std::string(id).c_str(), "TXT_S%d_%d", &section, &item) == 2)
    return Format("section %d item %d", section, item);
  return "";
}

}  // namespace

std::vector<uint8_t> TextScreen(const CatalogueEntry& entry) {
  for (const MenuLayout& menu : kMenus)
    if (std::string_view(menu.screen) == entry.id) return MenuScreen(entry, menu);
  return OptionsScreen(entry);
}

// Row k (from 1) says "ID row k of N" at the left and "k/N" at its right end; the first row
// gives the article's length and where it lies. A partial last row is labelled within its
// own cells.
std::vector<uint8_t> Article(const CatalogueEntry& entry) {
  constexpr int kRowBytes = kColumns * 2;
  const int full_rows = static_cast<int>(entry.length / kRowBytes);
  const int last_cells = static_cast<int>(entry.length % kRowBytes) / 2;
  const int rows = full_rows + (last_cells > 0 ? 1 : 0);
  Cells cells(entry.length);
  for (int k = 1; k <= rows; ++k) {
    const int row = k - 1;
    const int width = (k > full_rows) ? last_cells : kColumns;
    const uint8_t attr = static_cast<uint8_t>(1 + (k - 1) % 15);  // foreground 1..15 on black
    cells.Text(row, 1, Format("%s row %d of %d", entry.id, k, rows), attr);
    const std::string tail = Format("%d/%d", k, rows);
    cells.Text(row, width - 1 - static_cast<int>(tail.size()), tail, kDim);
    cells.Put(row, width - 1, 0xB3, kDim);
  }
  const std::string rows_text = last_cells > 0 ? Format("%d full rows + %d cells", full_rows, last_cells)
                                               : Format("%d rows", rows);
  cells.Fill(0, 0, kColumns, ' ', 0x1F);
  cells.Text(0, 1, Format("%s row 1 of %d: %u bytes, %s", entry.id, rows, entry.length, rows_text.c_str()), 0x1F);
  if (rows > 1)
    cells.Text(1, 30, Format("at offset %u, %s", entry.offset, WhoReads(entry.id).c_str()), kBright);
  return cells.Take();
}

}  // namespace kirna::testcard
