/*
 * Translates a key's position into the code the emulated keyboard expects, without any state. Runs
 * of keys that are consecutive in SDL's numbering are computed or looked up first, and the switch
 * takes the rest one by one. A result above FFh carries the E0h prefix in its high byte.
 */
#include "host/sdl/scancodes.h"

#include "platform/scan_codes.h"

namespace host {

uint16_t Set1CodeOf(SDL_Scancode s) {
  // SDL numbers the digits 1 to 9 in a row, as set 1 does from 02h: key 5 gives 02h + 4 = 06h.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return uint16_t(0x02 + (s - SDL_SCANCODE_1));
  // The run stops at F10 because F11 and F12 have codes of their own, 57h and 58h, further down.
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return uint16_t(platform::kScanF1 + (s - SDL_SCANCODE_F1));
  // Indexed by place in the alphabet, while set-1 codes follow the rows of the keyboard: Q is
  // entry 16 and gives 10h, A is entry 0 and gives 1Eh.
  static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return kLetters[s - SDL_SCANCODE_A];
  switch (s) {
    case SDL_SCANCODE_0: return 0x0B;
    case SDL_SCANCODE_ESCAPE: return platform::kScanEsc;
    case SDL_SCANCODE_MINUS: return platform::kScanMinus;
    case SDL_SCANCODE_EQUALS: return platform::kScanEquals;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return platform::kScanLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return platform::kScanRightBracket;
    case SDL_SCANCODE_RETURN: return platform::kScanEnter;
    case SDL_SCANCODE_LCTRL: return 0x1D;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_LSHIFT: return 0x2A;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    // The extra key beside the left Shift on European keyboards, distinct from the US backslash at
    // 2Bh.
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_RSHIFT: return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_LALT: return 0x38;
    case SDL_SCANCODE_SPACE: return platform::kScanSpace;
    case SDL_SCANCODE_CAPSLOCK: return 0x3A;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x45;
    case SDL_SCANCODE_SCROLLLOCK: return 0x46;
    // Keypad keys give the same code whatever the Num Lock state, which this function does not
    // see.
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return platform::kScanKeypadMinus;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return platform::kScanKeypadPlus;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    // The grey keys send an E0h prefix first.
    case SDL_SCANCODE_KP_ENTER: return platform::Grey(platform::kScanEnter);
    // Same low byte as the left Ctrl (1Dh); the prefix alone tells the two apart. The right Alt
    // and the keypad's divide key differ from left Alt and slash in the same way.
    case SDL_SCANCODE_RCTRL: return 0xE01D;
    case SDL_SCANCODE_KP_DIVIDE: return 0xE035;
    case SDL_SCANCODE_RALT: return 0xE038;
    case SDL_SCANCODE_HOME: return platform::Grey(platform::kScanHome);
    case SDL_SCANCODE_UP: return platform::Grey(platform::kScanUp);
    case SDL_SCANCODE_PAGEUP: return platform::Grey(platform::kScanPgUp);
    case SDL_SCANCODE_LEFT: return platform::Grey(platform::kScanLeft);
    case SDL_SCANCODE_RIGHT: return platform::Grey(platform::kScanRight);
    case SDL_SCANCODE_END: return platform::Grey(platform::kScanEnd);
    case SDL_SCANCODE_DOWN: return platform::Grey(platform::kScanDown);
    case SDL_SCANCODE_PAGEDOWN: return platform::Grey(platform::kScanPgDn);
    case SDL_SCANCODE_INSERT: return 0xE052;
    case SDL_SCANCODE_DELETE: return 0xE053;
    // LayoutKeys::Press drops a key whose code is 0 unless its character already gave it one, so
    // neither a make nor a break is sent.
    default: return 0;
  }
}

}  // namespace host
