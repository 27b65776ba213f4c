#include "picture/picture_viewer.h"

#include "resources/resource_file.h"
#include "platform/services.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {

uint16_t windowGranularity = 0;

namespace {

void TakeKey() { platform::BiosReadKey(); }

}  // namespace

uint16_t WindowPosition(int n, uint16_t granularity_kib) {
  return uint16_t(n * (64 / granularity_kib));
}

void ShowPicture(uint32_t pixelOffset, uint32_t paletteOffset) {
  const platform::FarPtr info = ScratchBuffer();
  const bool have_info = platform::VesaModeInfo(0x0101, info);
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
  if (!platform::VesaSetMode(0x0101)) {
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
    platform::VesaSetWindowA(WindowPosition(n, windowGranularity));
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
