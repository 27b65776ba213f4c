// The PC keyboard's set-1 scan code of a browser key, named as KeyboardEvent.code names it
// ("KeyA", "ArrowUp", "NumpadEnter"): the make code, E0xxh for the grey keys that send an
// E0h prefix first; 0 for keys the PC keyboard does not have.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

uint16_t Set1CodeOfKeyCode(std::string_view code);

}  // namespace host
