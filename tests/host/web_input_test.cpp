// The web host's input that is plain C++: browser key names to set-1 scan codes, and the
// page's query string to kirna's command line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/web/key_codes.h"
#include "host/web/query_arguments.h"

namespace {

TEST(WebKeys, BrowserKeyNamesToSet1Codes) {
  const std::map<std::string, uint16_t> cases = {
      {"Escape", 0x01}, {"Digit1", 0x02}, {"Digit0", 0x0B}, {"Equal", 0x0D}, {"Minus", 0x0C},
      {"KeyQ", 0x10}, {"KeyA", 0x1E}, {"KeyZ", 0x2C}, {"KeyM", 0x32}, {"Enter", 0x1C},
      {"Space", 0x39}, {"BracketLeft", 0x1A}, {"BracketRight", 0x1B}, {"F1", 0x3B}, {"F10", 0x44},
      {"F11", 0x57}, {"F12", 0x58}, {"ShiftLeft", 0x2A}, {"ShiftRight", 0x36}, {"AltLeft", 0x38},
      // The keypad sends plain codes; the grey keys beside it the same codes after E0h.
      {"Numpad8", 0x48}, {"ArrowUp", 0xE048}, {"Numpad3", 0x51}, {"PageDown", 0xE051},
      {"Numpad9", 0x49}, {"PageUp", 0xE049}, {"Numpad7", 0x47}, {"Home", 0xE047}, {"Numpad1", 0x4F},
      {"End", 0xE04F}, {"ArrowLeft", 0xE04B}, {"ArrowRight", 0xE04D}, {"ArrowDown", 0xE050},
      {"NumpadEnter", 0xE01C}, {"ControlRight", 0xE01D}, {"AltRight", 0xE038}, {"NumpadAdd", 0x4E},
      // Keys an AT keyboard does not have, and names that are not keys.
      {"MetaLeft", 0}, {"ContextMenu", 0}, {"F13", 0}, {"", 0}, {"keya", 0}, {"KeyA ", 0},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(host::Set1CodeOfKeyCode(name), code) << "'" << name << "'";
}

// What a key event presses: by the character the reader's layout typed where it is one a
// US key types, else by place. A German layout's "+" sits where the US "]" does and its
// "-" where the US "/" does; "ü" and a dead key type nothing a US keyboard has.
TEST(WebKeys, PrintingKeysGoByTheCharacterTheLayoutTyped) {
  struct Case {
    const char* code;
    char32_t character;
    uint16_t by_character, by_position;
  };
  const Case cases[] = {
      {"BracketRight", U'+', 0x0D, 0x1B},   // de "+": the US "=" key (song), not "]" (font)
      {"Slash", U'-', 0x0C, 0x35},          // de "-"
      {"KeyZ", U'y', 0x15, 0x2C},           // de "y" sits where the US "z" does
      {"Equal", U'=', 0x0D, 0x0D},          // US "="
      {"Equal", U'+', 0x0D, 0x0D},          // US Shift+"=": the same key
      {"BracketLeft", U'\u00FC', 0x1A, 0x1A},  // "ü": by place
      {"Equal", 0, 0x0D, 0x0D},             // a dead key types nothing yet: by place
      {"Space", U' ', 0x39, 0x39},          // Space by place
      {"NumpadAdd", U'+', 0x4E, 0x4E},      // the keypad's "+" stays the keypad's
      {"ArrowDown", 0, 0xE050, 0xE050},
      {"Escape", 0, 0x01, 0x01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::Set1CodeOfKeyEvent(c.code, c.character, true), c.by_character) << c.code;
    EXPECT_EQ(host::Set1CodeOfKeyEvent(c.code, c.character, false), c.by_position) << c.code << " by position";
  }
}

TEST(WebQuery, ItemsBecomeWordsAndOptions) {
  const std::map<std::string, std::vector<std::string>> cases = {
      {"", {}},
      {"?", {}},
      {"?nosb", {"nosb"}},
      {"nosb", {"nosb"}},
      {"?sb=none&nosb", {"--sb=none", "nosb"}},
      {"?--sb=none", {"--sb=none"}},
      {"?--stats&vesa=4", {"--stats", "--vesa=4"}},
      {"?&&nosb&", {"nosb"}},
      {"?clock=12%3A30%3A00", {"--clock=12:30:00"}},
      {"?a+b&c%20d", {"a b", "c d"}},
      // A "%" that does not start an escape stays.
      {"?50%&%zz&%4", {"50%", "%zz", "%4"}},
  };
  for (const auto& [query, arguments] : cases) EXPECT_EQ(host::ArgumentsOfQuery(query), arguments) << query;
}

TEST(WebQuery, IsTheCommandLine) {
  std::vector<std::string> words{"kirna"};
  for (const std::string& w : host::ArgumentsOfQuery("?sb=none&vesa=4&nosb")) words.push_back(w);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  host::Options o;
  ASSERT_TRUE(host::ParseCommandLine(int(argv.size()), argv.data(), &o).run);
  EXPECT_EQ(o.sb_port, 0);
  EXPECT_EQ(o.vesa_granularity_kib, 4);
  EXPECT_EQ(o.command_tail, "nosb");
}

}  // namespace
