// The set-1 make codes of the keys the magazine tells apart, as port 60h and the BIOS
// (INT 16h, high byte) give them. The hosts map their keys to these (the grey ones through
// Grey); the screens compare with them. The grey keys' E0h prefix never reaches a screen, which reads the last byte.
#pragma once

#include <cstdint>

namespace platform {

enum ScanCode : uint8_t {
  kScanEsc = 0x01,
  kScanMinus = 0x0C,
  kScanEquals = 0x0D,
  kScanLeftBracket = 0x1A,
  kScanRightBracket = 0x1B,
  kScanEnter = 0x1C,
  kScanSpace = 0x39,
  kScanF1 = 0x3B,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanKeypadMinus = 0x4A,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanKeypadPlus = 0x4E,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
};

// A grey key (the arrows, Home, End, PgUp, PgDn, Insert, Delete, keypad Enter) as a host
// hands it to the keyboard: the E0h prefix, then the make code its keypad twin sends.
constexpr uint16_t Grey(ScanCode code) { return uint16_t(0xE000 | code); }

}  // namespace platform
