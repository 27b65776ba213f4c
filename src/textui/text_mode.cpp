#include "textui/text_mode.h"

#include "resources/resource_file.h"
#include "platform/services.h"
#include "platform/static_buffer.h"

namespace kirna {

int8_t fontMode = Small;

namespace {
platform::StaticBuffer scratch(4096, 16);
}

void ResetTextMode() { fontMode = Small; }

platform::FarPtr ScratchBuffer() { return scratch.address(); }

void SetTextMode() {
  platform::Regs r;
  r.ax = 0x0003;
  platform::Int86(0x10, r);
  ApplyFontMode();
}

void ApplyFontMode() {
  // Any value up to 1 is Normal, 3 and above Small.
  if (fontMode <= Normal) {
    LoadResourceFont(res::FONT_NORMAL);
  } else if (fontMode == Crunched) {
    platform::Regs r;
    r.ax = 0x1101;  // the adapter's 8x14 set, block 0; scan lines 14 and 15 stay
    r.bx = 0x0000;
    platform::Int86(0x10, r);
  } else {
    LoadResourceFont(res::FONT_SMALL);
  }
}

void LoadResourceFont(ResourceRef font) {
  const platform::FarPtr buffer = scratch.address();
  ReadResource(font.offset, 4096, buffer);
  platform::Regs r;
  r.ax = 0x1100;
  r.bx = 0x1000;  // 16 bytes a glyph, block 0
  r.cx = 256;
  r.dx = 0;
  r.es = buffer.segment;
  r.bp = buffer.offset;
  platform::Int86(0x10, r);
}

void HideCursor() {
  platform::Regs r;
  r.ax = 0x0100;
  r.set_ch(0x20);  // start line with bit 5 set: no cursor; the end line is not asked for
  platform::Int86(0x10, r);
}

}  // namespace kirna
