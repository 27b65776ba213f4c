#include "textui/fader.h"

#include "resources/resource_file.h"
#include "platform/services.h"

namespace kirna {

using platform::InPort;
using platform::OutPort;

Palette TargetPalette{};
Palette StartupPalette{};
int16_t FadeLevel = 0;
uint32_t WaitMicros = 0;

namespace {

// Writes one whole palette at `level` from entry 0, leaving the write index at 0.
void ShowLevel(int level) {
  OutPort(0x3C8, 0);
  for (uint8_t v : TargetPalette) OutPort(0x3C9, uint8_t((uint16_t(v) * uint16_t(level)) >> 6));
  OutPort(0x3C8, 0);
}

// Where FadeInFromFile reads the palette: the fader's own buffer must be in the
// program's memory for DOS to read into it.
platform::StaticBuffer palette_buffer(768, 16);

}  // namespace

void ResetFader() {
  TargetPalette.fill(0);
  StartupPalette.fill(0);
  FadeLevel = 0;
  WaitMicros = 0;
}

void SetBlackPalette() {
  OutPort(0x3C8, 0);
  for (int i = 0; i < 768; ++i) OutPort(0x3C9, 0);
  OutPort(0x3C8, 0);
}

void FadeInStep() {
  WaitMicroseconds();
  ShowLevel(FadeLevel);
  ++FadeLevel;
}

void FadeOutStep() {
  WaitMicroseconds();
  ShowLevel(FadeLevel);
  --FadeLevel;
}

void FadeOut() {
  FadeLevel = 63;
  while (FadeLevel != -1) FadeOutStep();
}

void FadeInText() {
  TargetPalette = StartupPalette;
  FadeLevel = 0;
  for (;;) {
    WaitMicros = 3000;
    WaitMicroseconds();
    if (FadeLevel == 64) break;
    WaitMicros = 3000;
    FadeInStep();
  }
}

void FadeInFromFile() {
  // The read lands in the program's buffer; what it did not reach keeps the old colours.
  uint8_t* buffer = palette_buffer.data();
  for (int i = 0; i < 768; ++i) buffer[i] = TargetPalette[i];
  Read(palette_buffer.address(), 768);
  for (int i = 0; i < 768; ++i) TargetPalette[i] = buffer[i];
  FadeLevel = 0;
  Close();
  while (FadeLevel != 64) FadeInStep();
}

void WaitMicroseconds() {
  platform::BiosWait(WaitMicros);
}

void WaitRetrace() {
  while (InPort(0x3DA) & 0x08) {
  }
  while (!(InPort(0x3DA) & 0x08)) {
  }
}

void PauseTicks() {
  const uint32_t start = platform::BiosTickCount();
  for (;;) {
    platform::SpinPass();
    const uint32_t now = platform::BiosTickCount();
    // At midnight the count starts again from 0: count the ticks across the restart.
    const uint32_t elapsed = now >= start ? now - start : now + platform::kTicksPerDay - start;
    if (elapsed >= 16) return;
  }
}

void SaveStartupPalette() {
  OutPort(0x3C7, 0);
  for (uint8_t& v : StartupPalette) v = InPort(0x3C9);
  OutPort(0x3C7, 0);
}

}  // namespace kirna
