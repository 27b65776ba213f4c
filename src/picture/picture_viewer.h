// The picture viewer: one 640x480 picture in 256 colours in VESA mode 101h, copied from
// the resource file straight into display memory through the 64 KiB window while the
// palette is black, faded in from its own palette, shown until a key is pressed.
#pragma once

#include <cstdint>

namespace kirna {

extern uint16_t windowGranularity;  // KiB, from the VESA mode information

void ShowPicture(uint32_t pixelOffset, uint32_t paletteOffset);

// The window position of window n (0..4) in granularity units.
uint16_t WindowPosition(int n, uint16_t granularity_kib);

}  // namespace kirna
