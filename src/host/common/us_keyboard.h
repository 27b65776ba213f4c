// The US keyboard the magazine was written for: which key types a character. The magazine
// tells keys apart by scan code, so a host that knows the character the reader's own
// layout typed (a terminal, a window's text input, a browser's key value) presses the US
// key that types it, and "+" is "+" on every layout.
#pragma once

#include <cstdint>

namespace host {

// The set-1 make code of the US key that types ASCII `c` (with or without Shift), or 0
// when no key does.
uint16_t ScanCodeOfCharacter(unsigned char c);

}  // namespace host
