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
