#include "textui/menu.h"

#include "resources/resource_file.h"
#include "platform/services.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {
namespace {

enum class Phase { kPaint, kWait, kHandle };

void (*options_screen)(ResourceRef menuScreen) = nullptr;

// Replaces the background half of the attribute of every cell of the bar.
void SetBarBackground(const MenuSpec& spec, int item, uint8_t background) {
  const BarPlace place = PlaceOfItem(spec, item);
  uint8_t* text = platform::Memory(platform::kTextSegment, 0);
  for (int i = 0; i < spec.width; ++i) {
    const int column = place.column + i;
    if (place.row < 0 || place.row >= 25 || column < 0 || column >= 80) continue;  // off the screen
    uint8_t& attribute = text[(place.row * 80 + column) * 2 + 1];
    attribute = uint8_t((attribute & 0x0F) | (background << 4));
  }
}

}  // namespace

void SetUpMenu(void (*optionsScreen)(ResourceRef menuScreen)) { options_screen = optionsScreen; }

BarPlace PlaceOfItem(const MenuSpec& spec, int item) {
  const int rows = spec.rowsPerItem ? spec.rowsPerItem : 1;
  if (item < spec.perColumn) return BarPlace{spec.firstRow - 1 + item * rows, spec.firstColumn - 1};
  return BarPlace{spec.firstRow - 1 + (item - spec.perColumn) * rows, spec.firstColumn - 1 + kSecondColumnOffset};
}

int MoveInMenu(const MenuSpec& spec, int item, uint8_t code, bool* second) {
  const int count = spec.count, per = spec.perColumn;
  switch (code) {
    case platform::kScanDown:  // Down: on through both columns
      if (item + 1 < count) {
        ++item;
        if (item == per) *second = true;
      }
      break;
    case platform::kScanUp:  // Up
      if (item > 0) {
        --item;
        if (item == per - 1) *second = false;
      }
      break;
    case platform::kScanRight:  // Right: same row, second column, if that item exists
      if (!*second && item + per < count) {
        item += per;
        *second = true;
      }
      break;
    case platform::kScanLeft:  // Left: same row, first column
      if (*second && item + 1 - per <= per) {
        item -= per;
        *second = false;
      }
      break;
    default:
      break;
  }
  return item;
}

void RunMenu(MenuSpec& spec) {
  // A selection outside the menu starts the bar on the first item.
  int item = (spec.selection >= 1 && spec.selection <= spec.count) ? spec.selection - 1 : 0;
  bool second = item + 1 > spec.perColumn;

  WaitRetrace();
  SetTextMode();
  WaitRetrace();
  HideCursor();
  SetBlackPalette();
  ReadResource(spec.screen.offset, 4000, platform::FarPtr{0, platform::kTextSegment});
  FadeInText();

  Phase phase = Phase::kPaint;
  for (;;) {
    WaitMicros = 1;
    WaitMicroseconds();
    if (phase == Phase::kPaint) {
      SetBarBackground(spec, item, 1);
      phase = Phase::kWait;
      continue;
    }
    if (phase == Phase::kWait) {
      const platform::MouseMickeys motion = platform::MouseMotion();
      if (motion.dx + motion.dy == 0) platform::MouseShow();
      if (!platform::BiosKeyWaiting()) continue;
      phase = Phase::kHandle;
    }
    // A key waits: take it, so each key and each repeat is handled once, and tell keys
    // apart by the code the keyboard delivered last, never by the BIOS result.
    platform::BiosReadKey();
    SetBarBackground(spec, item, 0);
    platform::MouseShow();
    platform::MouseHide();
    const uint8_t code = platform::InPort(0x60);
    if (code == platform::kScanF1) {
      if (options_screen) options_screen(spec.screen);
    } else if (code == platform::kScanEsc) {
      spec.selection = 0;
      break;
    } else if (code == platform::kScanEnter) {
      spec.selection = uint8_t(item + 1);
      break;
    } else {
      item = MoveInMenu(spec, item, code, &second);
    }
    phase = Phase::kPaint;
  }
  TargetPalette = StartupPalette;
  WaitMicros = 3000;
  FadeOut();
}

}  // namespace kirna
