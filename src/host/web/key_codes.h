// The PC keyboard's set-1 scan code of a browser key, named as KeyboardEvent.code names it
// ("KeyA", "ArrowUp", "NumpadEnter"): the make code, E0xxh for the grey keys that send an
// E0h prefix first; 0 for keys the PC keyboard does not have.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

uint16_t Set1CodeOfKeyCode(std::string_view code);

// The key to press for a browser key event. A key of the main block that types one
// printable ASCII character (KeyboardEvent.key) presses the US key that types it, so "+"
// is "+" on every layout, as in the window; Space, the keypad, and keys that type nothing
// or something a US keyboard cannot (dead keys, umlauts) go by where they sit, as do all
// keys when `by_character` is off (--keys position).
uint16_t Set1CodeOfKeyEvent(std::string_view code, char32_t character, bool by_character);

}  // namespace host
