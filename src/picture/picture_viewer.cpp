#include "picture/picture_viewer.h"

#include "resources/resource_file.h"
#include "platform/services.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {

uint16_t windowGranularity = 0;

namespace {

bool VesaCall(platform::Regs& r) {
  platform::Int86(0x10, r);
  return r.ax == 0x004F;
}

void TakeKey() {
  platform::Regs r;
  r.ax = 0x0000;
  platform::Int86(0x16, r);
}

}  // namespace

uint16_t WindowPosition(int n, uint16_t granularity_kib) {
  return uint16_t(n * (64 / granularity_kib));
}

void ShowPicture(uint32_t pixelOffset, uint32_t paletteOffset) {
  const platform::FarPtr info = ScratchBuffer();
  platform::Regs mode_info;
  mode_info.ax = 0x4F01;
  mode_info.cx = 0x0101;
  mode_info.es = info.segment;
  mode_info.di = info.offset;
  const bool have_info = VesaCall(mode_info);
  const uint8_t* block = platform::Memory(info.segment, info.offset);
  windowGranularity = uint16_t(block[4] | (block[5] << 8));
  // Without mode 101h, or with a window that cannot be stepped through 64 KiB in whole
  // units, there is no picture to show: the reader goes straight on, in text mode.
  if (!have_info || windowGranularity == 0 || windowGranularity > 64 || 64 % windowGranularity != 0) {
    WaitRetrace();
    SetTextMode();
    HideCursor();
    return;
  }

  WaitRetrace();
  platform::Regs set_mode;
  set_mode.ax = 0x4F02;
  set_mode.bx = 0x0101;
  if (!VesaCall(set_mode)) {
    SetTextMode();
    HideCursor();
    return;
  }
  WaitRetrace();
  SetBlackPalette();

  OpenAt(pixelOffset);
  PauseTicks();
  const platform::FarPtr window{0, platform::kGraphicsWindowSegment};
  for (int n = 0; n < 5; ++n) {
    platform::Regs move;
    move.ax = 0x4F05;
    move.bx = 0x0000;  // set the position of window A
    move.dx = WindowPosition(n, windowGranularity);
    platform::Int86(0x10, move);
    if (n < 4) {
      // One read moves at most 65,535 bytes: a second read fills the window's last byte.
      Read(window, 65535);
      Read(platform::FarPtr{0xFFFF, platform::kGraphicsWindowSegment}, 1);
    } else {
      Read(window, 45056);
    }
  }
  Close();

  OpenAt(paletteOffset);
  WaitMicros = 3000;
  FadeInFromFile();

  TakeKey();

  WaitMicros = 3000;
  FadeOut();

  WaitRetrace();
  SetTextMode();
  HideCursor();
  PauseTicks();
}

}  // namespace kirna
