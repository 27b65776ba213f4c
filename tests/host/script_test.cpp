// The headless script: its events in virtual time, and its errors.
#include <gtest/gtest.h>

#include "host/headless/script.h"

namespace {

using host::ParseScript;
using host::Script;
using host::ScriptEvent;

TEST(Script, EventsAtVirtualTimes) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("# intro\nwait 1.5\nkey Down\nwait 10\nkey Esc 100\nmouse 5 -3\nbutton left\n"
                          "shot menu\npress scan 3B\nwait 2\n",
                          "s", &s, &error))
      << error;
  ASSERT_EQ(s.events.size(), 8u);
  EXPECT_EQ(s.events[0].time_us, 1500u);
  EXPECT_EQ(s.events[0].code, 0xE050);
  EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::kPress);
  EXPECT_EQ(s.events[1].time_us, 11500u);  // Esc make
  EXPECT_EQ(s.events[2].kind, ScriptEvent::Kind::kMouseMove);
  EXPECT_EQ(s.events[2].dy, -3);
  EXPECT_EQ(s.events[3].code, 1);  // left button
  EXPECT_EQ(s.events[4].name, "menu");
  EXPECT_EQ(s.events[5].kind, ScriptEvent::Kind::kRawByte);
  EXPECT_EQ(s.events[5].code, 0x3B);
  EXPECT_EQ(s.events[6].time_us, 41500u);  // Down's break, 40 ms after its make
  EXPECT_EQ(s.events[7].time_us, 111500u);  // Esc's break after 100 ms
  EXPECT_EQ(s.end_us, 111500u);
}

TEST(Script, BadLinesNameFileLineAndProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait\n", "s:1: wait needs one number of milliseconds, 0 or more"},
      {"\n\nwait -1\n", "s:3: wait needs one number of milliseconds, 0 or more"},
      {"key Pgdn\n", "s:1: unknown key 'Pgdn'"},
      {"key\n", "s:1: key needs a key name"},
      {"key Esc soon\n", "s:1: hold time must be a number of milliseconds"},
      {"press scan 1FF\n", "s:1: unknown key 'scan'"},
      {"mouse 1\n", "s:1: mouse needs two whole numbers of mickeys: mouse DX DY"},
      {"button middle\n", "s:1: button needs one of left, right, both, none"},
      {"shot ../x\n", "s:1: a shot name cannot reach into another directory"},
      {"jump 3\n", "s:1: unknown command 'jump'"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s", &s, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
