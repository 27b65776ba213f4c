#include "textui/text_mode.h"

#include "resources/resource_file.h"
#include "platform/services.h"

namespace kirna {

int8_t fontMode = Small;

namespace {
platform::StaticBuffer scratch(4096, 16);
}

void ResetTextMode() { fontMode = Small; }

platform::FarPtr ScratchBuffer() { return scratch.address(); }

void SetTextMode() {
  platform::SetVideoMode(0x03);
  ApplyFontMode();
}

void ApplyFontMode() {
  // Any value up to 1 is Normal, 3 and above Small.
  if (fontMode <= Normal) {
    LoadResourceFont(res::FONT_NORMAL);
  } else if (fontMode == Crunched) {
    platform::LoadRomFont8x14();  // scan lines 14 and 15 of each glyph stay
  } else {
    LoadResourceFont(res::FONT_SMALL);
  }
}

void LoadResourceFont(ResourceRef font) {
  const platform::FarPtr buffer = scratch.address();
  ReadResource(font.offset, 4096, buffer);
  platform::LoadFont(buffer);
}

void HideCursor() {
  platform::SetCursorStartLine(0x20);  // bit 5 set: no cursor
}

}  // namespace kirna
