/*
 * Looks a script's key name up in three steps: a table of named keys, then F1 to F10, then single
 * letters and digits. The match is exact and case matters, so "A" is found while "a", like an
 * empty or unknown name, gives nullopt.
 */
#include "host/common/key_names.h"

#include "platform/scan_codes.h"

#include <array>
#include <string>

namespace host {

using platform::Grey;

std::optional<uint16_t> ScanCodeOfKeyName(std::string_view name) {
  struct Key {
    std::string_view name;
    uint16_t code;
  };
  // The size must equal the number of entries: a spare slot would have an empty name and code 0,
  // and an empty `name` would match it.
  static constexpr std::array<Key, 30> kKeys = {{
      {"Esc", platform::kScanEsc},      {"Enter", platform::kScanEnter},    {"Space", platform::kScanSpace},    {"Tab", 0x0F},
      {"Backspace", 0x0E}, {"Up", Grey(platform::kScanUp)},    {"Down", Grey(platform::kScanDown)},   {"Left", Grey(platform::kScanLeft)},
      {"Right", Grey(platform::kScanRight)},  {"PgUp", Grey(platform::kScanPgUp)},   {"PgDn", Grey(platform::kScanPgDn)},   {"Home", Grey(platform::kScanHome)},
      {"End", Grey(platform::kScanEnd)},    {"Insert", 0xE052}, {"Delete", 0xE053}, {"Minus", platform::kScanMinus},
      {"Equals", platform::kScanEquals},   {"LBracket", platform::kScanLeftBracket}, {"RBracket", platform::kScanRightBracket}, {"KpMinus", platform::kScanKeypadMinus},
      {"KpPlus", platform::kScanKeypadPlus},   {"KpEnter", Grey(platform::kScanEnter)}, {"F11", 0x57},     {"F12", 0x58},
      {"Shift", 0x2A},    {"Ctrl", 0x1D},     {"Alt", 0x38},      {"Kp8", 0x48},
      {"Kp2", 0x50},      {"Kp5", 0x4C},
  }};
  for (const Key& k : kKeys)
    if (k.name == name) return k.code;
  static constexpr std::array<std::string_view, 10> kFunctionKeys = {"F1", "F2", "F3", "F4", "F5",
                                                                      "F6", "F7", "F8", "F9", "F10"};
  // Adding n works because F1 to F10 have consecutive codes. F11 and F12 lie outside that run, so
  // the table above holds them.
  for (size_t n = 0; n < kFunctionKeys.size(); ++n)
    if (kFunctionKeys[n] == name) return uint16_t(platform::kScanF1 + n);
  if (name.size() == 1) {
    static constexpr std::string_view kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    // Runs parallel to kLetters, so the two must keep the same order: "A" is at index 10 and gets
    // 1Eh.
    static constexpr uint8_t kLetterCodes[26] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                                 0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                                 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    const char c = name[0];
    if (const size_t at = kLetters.find(c); at != std::string_view::npos) return kLetterCodes[at];
    // "7" gives 02h + 6 = 08h; "0" sits after "9" on the keyboard, hence its own case.
    if (c >= '1' && c <= '9') return uint16_t(0x02 + (c - '1'));
    if (c == '0') return 0x0B;
  }
  return std::nullopt;
}

}  // namespace host
