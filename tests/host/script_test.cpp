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
  // Time moves on with wait alone: 1.5 ms puts Down at 1500 us, and 10 ms more puts Esc and the
  // lines after it at 11,500. A key line adds its make now and its break later without moving the
  // time.
  ASSERT_TRUE(ParseScript("# intro\nwait 1.5\nkey Down\nwait 10\nkey Esc 100\nmouse 5 -3\nbutton left\n"
                          "shot menu\npress scan 3B\nwait 2\n",
                          "s", &s, &error))
      << error;
  // The two keys give four events, and the mouse, button, shot and scan lines one each. A raw scan
  // byte gets no break of its own.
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
  // Events are ordered by time, not by line: this break belongs to the first key but follows all
  // that happens at 11,500 us.
  EXPECT_EQ(s.events[6].time_us, 41500u);  // Down's break, 40 ms after its make
  EXPECT_EQ(s.events[7].time_us, 111500u);  // Esc's break after 100 ms
  // The last wait ends at 13,500 us, but the script lasts until its last event, the break of Esc
  // at 11,500 + 100,000.
  EXPECT_EQ(s.end_us, 111500u);
}

TEST(Script, KeyNamesAndLimitsAtTheirEdges) {
  Script s;
  std::string error;
  // The largest accepted values: 86,400,000 ms for a hold and for a wait, FF for a scan byte, and
  // 250 characters for a shot name.
  ASSERT_TRUE(ParseScript("key F1\nkey F10 86400000\nwait 86400000\npress scan ff\nshot " + std::string(250, 'n') + "\n",
                          "s", &s, &error))
      << error;
  EXPECT_EQ(s.events[0].code, 0x3B);
  // The codes of F1 to F10 follow one another, so F10 is 0x3B + 9 = 0x44.
  EXPECT_EQ(s.events[1].code, 0x44);  // both makes at 0 ms, in script order
  EXPECT_EQ(s.end_us, 86400000000ull);  // the wait and F10's hold end together
}

TEST(Script, BadLinesNameFileLineAndProblem) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"wait\n", "s:1: wait needs one number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"\n\nwait -1\n", "s:3: wait needs one number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"wait 1e300\n", "s:1: wait needs one number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"wait 1e15\n", "s:1: wait needs one number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"wait 86400000.5\n", "s:1: wait needs one number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"key Pgdn\n", "s:1: unknown key 'Pgdn'"},
      {"key Fa\n", "s:1: unknown key 'Fa'"},
      {"press Fn\n", "s:1: unknown key 'Fn'"},
      {"key F1x\n", "s:1: unknown key 'F1x'"},
      {"key F11x\n", "s:1: unknown key 'F11x'"},
      {"key F0\n", "s:1: unknown key 'F0'"},
      {"key F+1\n", "s:1: unknown key 'F+1'"},
      {"key\n", "s:1: key needs a key name"},
      {"key Esc soon\n", "s:1: hold time must be a number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"key Esc 1e300\n", "s:1: hold time must be a number of milliseconds, 0 to 86400000 (24 virtual hours)"},
      {"press scan 1FF\n", "s:1: scan code '1FF' is not one byte in hex, 00 to FF"},
      {"press scan -1\n", "s:1: scan code '-1' is not one byte in hex, 00 to FF"},
      {"press scan 0x3B\n", "s:1: scan code '0x3B' is not one byte in hex, 00 to FF"},
      {"release scan\n", "s:1: scan needs a code: one byte in hex, 00 to FF"},
      {"shot " + std::string(251, 'n') + "\n", "s:1: a shot name has at most 250 characters"},
      {"mouse 1\n", "s:1: mouse needs two whole numbers of mickeys: mouse DX DY"},
      {"button middle\n", "s:1: button needs one of left, right, both, none"},
      {"shot ../x\n", "s:1: a shot name cannot reach into another directory"},
      {"jump 3\n", "s:1: unknown command 'jump'"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s", &s, &error)) << c.text;
    // The whole text is compared, so a change to the wording of a message has to be made here as
    // well.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
