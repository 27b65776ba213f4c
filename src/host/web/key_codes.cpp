/*
 * Turns a browser key event into a scan code by one of two routes: by the character typed, through
 * the US keyboard lookup, or by the key's place, through a fixed table of names. The character
 * route falls back to the place route whenever it has no answer, so 0 comes out only when the name
 * is not in the table either. No state is kept here: the caller must remember which code a key
 * went down as, because the release may carry another character.
 */
#include "host/web/key_codes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/common/us_keyboard.h"
#include "platform/scan_codes.h"

namespace host {

using platform::Grey;

namespace {

// Sixteen bits leave room for the E0h prefix in the high byte, which tells apart keys that share a
// low byte: ControlLeft is 001Dh, ControlRight E01Dh.
struct KeyCode {
  std::string_view name;
  uint16_t set1;
};

// In the order of the set-1 codes, as the keys lie on the AT keyboard.
constexpr KeyCode kKeys[] = {
    {"Escape", platform::kScanEsc},       {"Digit1", 0x02},       {"Digit2", 0x03},      {"Digit3", 0x04},
    {"Digit4", 0x05},       {"Digit5", 0x06},       {"Digit6", 0x07},      {"Digit7", 0x08},
    {"Digit8", 0x09},       {"Digit9", 0x0A},       {"Digit0", 0x0B},      {"Minus", platform::kScanMinus},
    {"Equal", platform::kScanEquals},        {"Backspace", 0x0E},    {"Tab", 0x0F},         {"KeyQ", 0x10},
    {"KeyW", 0x11},         {"KeyE", 0x12},         {"KeyR", 0x13},        {"KeyT", 0x14},
    {"KeyY", 0x15},         {"KeyU", 0x16},         {"KeyI", 0x17},        {"KeyO", 0x18},
    {"KeyP", 0x19},         {"BracketLeft", platform::kScanLeftBracket},  {"BracketRight", platform::kScanRightBracket}, {"Enter", platform::kScanEnter},
    {"ControlLeft", 0x1D},  {"KeyA", 0x1E},         {"KeyS", 0x1F},        {"KeyD", 0x20},
    {"KeyF", 0x21},         {"KeyG", 0x22},         {"KeyH", 0x23},        {"KeyJ", 0x24},
    {"KeyK", 0x25},         {"KeyL", 0x26},         {"Semicolon", 0x27},   {"Quote", 0x28},
    {"Backquote", 0x29},    {"ShiftLeft", 0x2A},    {"Backslash", 0x2B},   {"KeyZ", 0x2C},
    {"KeyX", 0x2D},         {"KeyC", 0x2E},         {"KeyV", 0x2F},        {"KeyB", 0x30},
    {"KeyN", 0x31},         {"KeyM", 0x32},         {"Comma", 0x33},       {"Period", 0x34},
    {"Slash", 0x35},        {"ShiftRight", 0x36},   {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", platform::kScanSpace},        {"CapsLock", 0x3A},     {"F1", platform::kScanF1},          {"F2", 0x3C},
    {"F3", 0x3D},           {"F4", 0x3E},           {"F5", 0x3F},          {"F6", 0x40},
    {"F7", 0x41},           {"F8", 0x42},           {"F9", 0x43},          {"F10", 0x44},
    {"NumLock", 0x45},      {"ScrollLock", 0x46},   {"Numpad7", 0x47},     {"Numpad8", 0x48},
    {"Numpad9", 0x49},      {"NumpadSubtract", platform::kScanKeypadMinus}, {"Numpad4", 0x4B},   {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},      {"NumpadAdd", platform::kScanKeypadPlus},    {"Numpad1", 0x4F},     {"Numpad2", 0x50},
    {"Numpad3", 0x51},      {"Numpad0", 0x52},      {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56},
    {"F11", 0x57},          {"F12", 0x58},
    // The grey keys.
    {"NumpadEnter", Grey(platform::kScanEnter)}, {"ControlRight", 0xE01D}, {"NumpadDivide", 0xE035}, {"AltRight", 0xE038},
    {"Home", Grey(platform::kScanHome)},       {"ArrowUp", Grey(platform::kScanUp)},    {"PageUp", Grey(platform::kScanPgUp)},    {"ArrowLeft", Grey(platform::kScanLeft)},
    {"ArrowRight", Grey(platform::kScanRight)}, {"End", Grey(platform::kScanEnd)},        {"ArrowDown", Grey(platform::kScanDown)}, {"PageDown", Grey(platform::kScanPgDn)},
    {"Insert", 0xE052},     {"Delete", 0xE053},
};

}  // namespace

uint16_t Set1CodeOfKeyCode(std::string_view code) {
  // A linear search for the exact name, case included, so it does not depend on the table's order.
  // Pause and MetaLeft have no entry and give 0, which the web host drops.
  const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyCode& k) { return k.name == code; });
  return found == std::end(kKeys) ? 0 : found->set1;
}

uint16_t Set1CodeOfKeyEvent(std::string_view code, char32_t character, bool by_character) {
  // The keypad must keep its place: Numpad7 typing "7" stays 47h and does not become the digit
  // row's 08h.
  const bool main_block = code.substr(0, 6) != "Numpad";
  // The lower bound shuts out the blank and 0, which stands for no character; the upper one keeps
  // the cast to unsigned char lossless.
  if (by_character && main_block && character > U' ' && character < 0x7F) {
    // On a German layout KeyZ types "y" and gives the US Y key, 15h, not 2Ch. A lookup that gives
    // 0 goes on to the place.
    if (const uint16_t us_key = ScanCodeOfCharacter(static_cast<unsigned char>(character))) return us_key;
  }
  return Set1CodeOfKeyCode(code);
}

}  // namespace host
