// Palette fades and the timed waits all display code uses. Every screen comes up by a
// fade from black and leaves by a fade to black; the DAC is written directly.
#pragma once

#include <array>
#include <cstdint>

namespace kirna {

using Palette = std::array<uint8_t, 768>;  // 256 x (red, green, blue), each 0..63

extern Palette TargetPalette;   // what a fade shows at full level
extern Palette StartupPalette;  // the DAC as DOS left it: the colours of every text screen
extern int16_t FadeLevel;       // 0..63 shown; 64 after a fade-in, -1 after a fade-out
extern uint32_t WaitMicros;     // the one shared wait setting

void SetBlackPalette();
void FadeInStep();
void FadeOutStep();
void FadeOut();
void FadeInText();
// For a file the caller opened at a picture's palette: reads it, closes, fades in.
void FadeInFromFile();
void WaitMicroseconds();
void WaitRetrace();
void PauseTicks();

// Reads the DAC into StartupPalette (the first start only).
void SaveStartupPalette();

void ResetFader();

}  // namespace kirna
