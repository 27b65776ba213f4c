// The highlight-bar menu: a text screen from the resource file with a blue bar over one
// of its items, moved with the cursor keys over one or two columns.
#pragma once

#include <cstdint>

#include "resources/catalogue.h"

namespace kirna {

struct MenuSpec {
  ResourceRef screen;       // the menu's TextScreen; 4,000 bytes are read from its offset
  uint8_t count = 1;        // items, at least 1
  uint8_t perColumn = 1;    // items in the first column; the rest form the second
  uint8_t firstRow = 1;     // 1-based screen row of the first item
  uint8_t firstColumn = 1;  // 1-based column of the bar's left end in the first column
  uint16_t width = 1;       // bar length in cells
  uint16_t rowsPerItem = 1;
  uint8_t selection = 1;    // in: the item the bar starts on; out: the chosen item or 0 (Esc)
};

// The second column lies this many screen columns right of the first.
inline constexpr int kSecondColumnOffset = 26;

void RunMenu(MenuSpec& spec);

// Takes what F1 opens over a menu (the options screen, which belongs to the layer above);
// it returns with the menu's screen back in text memory. Called at start-up.
void SetUpMenu(void (*optionsScreen)(ResourceRef menuScreen));

// Where the bar of item `item` (0-based) stands: 0-based row and column of its left end.
struct BarPlace {
  int row;
  int column;
};
BarPlace PlaceOfItem(const MenuSpec& spec, int item);
// The item (0-based) a key moves to from `item`, with `second_column` kept in step.
int MoveInMenu(const MenuSpec& spec, int item, uint8_t scan_code, bool* second_column);

}  // namespace kirna
