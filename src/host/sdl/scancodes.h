// SDL's scancodes (the key's place, not its label) to set-1 make codes, E0xxh for the grey
// keys; 0 for keys the PC keyboard of the time did not have.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

uint16_t Set1CodeOf(SDL_Scancode scancode);

}  // namespace host
