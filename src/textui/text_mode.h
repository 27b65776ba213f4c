// Text mode 3 and the three font modes. The character cell stays 16 lines high in all of
// them, so the screen keeps 25 rows and 400 scan lines.
#pragma once

#include <cstdint>

#include "resources/catalogue.h"
#include "platform/services.h"

namespace kirna {

enum FontMode : int8_t { Normal = 1, Crunched = 2, Small = 3 };

extern int8_t fontMode;  // starts at Small

void SetTextMode();
void ApplyFontMode();
void LoadResourceFont(ResourceRef font);
void HideCursor();

// The 4,096-byte buffer that fonts pass through, which the picture viewer also uses.
platform::FarPtr ScratchBuffer();

void ResetTextMode();

}  // namespace kirna
