// The window host under a virtual X server, driven by synthetic key presses: its F12
// screenshot of the emulated frame must equal, pixel for pixel, the headless host's frame
// of the same screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "kirna_run.h"

namespace {

bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

size_t DifferingPixels(const testing_support::Image& a, const testing_support::Image& b) {
  size_t differing = 0;
  for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differing;
  return differing;
}

// Runs `kirna --window OPTIONS nosb` under a virtual X server, types the xdotool key names
// in `keys` (each after its pause in seconds), takes the F12 screenshot, and ends the run
// with SIGTERM (SDL turns it into a quit). The X server's pointer is parked outside the
// window, so SDL reports no motion. `before` runs in the X session first (setxkbmap).
bool DriveWindow(const std::string& before, const std::string& options,
                 const std::vector<std::pair<const char*, const char*>>& keys) {
  std::ofstream drive("drive.sh");
  drive << "set -e\n" << before << "\n"
        << "SDL_AUDIODRIVER=dummy \"$1\" --window --sb none --clock 00:00:00 --stats " << options
        << " nosb >window.log 2>&1 &\n"
           "pid=$!\n"
           "xdotool mousemove 0 0\n"
           "wid=$(xdotool search --sync --name '^KIRNA$' | head -n 1)\n"
           "xdotool windowfocus --sync \"$wid\" || true\n";
  for (const auto& [pause_s, key] : keys) drive << "sleep " << pause_s << "; xdotool key " << key << "\n";
  drive << "sleep 3; xdotool key F12\n"
           "for i in 1 2 3 4 5 6 7 8 9 10; do [ -f kirna-001.png ] && break; sleep 0.5; done\n"
           "kill \"$pid\"; wait \"$pid\" || true\n";
  drive.close();
  // -noreset: the server would reset, and forget setxkbmap's layout, when its last client
  // (setxkbmap itself) goes.
  const std::string command = "xvfb-run -a -s '-noreset -screen 0 1280x1024x24' sh drive.sh " + std::string(KIRNA_BINARY) +
                              " >drive.log 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(WindowHost, ScreenshotOfTheMainMenuEqualsTheHeadlessFrame) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  testing_support::KirnaDirectory dir;

  // The same keys in both: past the two intro pictures and the intro article to the main
  // menu, whose fade-in has long ended when the frame is taken. The mouse never moves, so
  // both frames carry the pointer at the driver's starting place.
  ASSERT_EQ(dir.RunScript("wait 3000\nkey Space\nwait 3500\nkey Space\nwait 3500\nkey Esc\nwait 2500\nshot main\n"
                          "wait 100\n",
                          "--clock 00:00:00"),
            124);
  const testing_support::Image headless = testing_support::ReadPng("main.png");
  ASSERT_EQ(headless.width, 720);
  ASSERT_TRUE(DriveWindow("", "", {{"3", "space"}, {"3.5", "space"}, {"3.5", "Escape"}}))
      << "see drive.log in " << dir.dir().path();
  const testing_support::Image window = testing_support::ReadPng("kirna-001.png");
  ASSERT_EQ(window.width, headless.width) << "no screenshot from the window host";
  ASSERT_EQ(window.height, headless.height);
  EXPECT_EQ(DifferingPixels(window, headless), 0u)
      << "pixels that differ between the window host's screenshot and the headless frame";
  // The run ended by a quit, and --stats spoke from what the host kept.
  std::stringstream log;
  log << std::ifstream("window.log").rdbuf();
  EXPECT_NE(log.str().find(" s of virtual time in "), std::string::npos) << log.str();
}

// On a German layout "+" is a key of its own, where a US keyboard has "]". By character
// (the default) it changes the song as the options screen says; with --keys position it is
// the US "]" and changes the font. Each window frame must equal the headless frame of the
// US key.
TEST(WindowHost, PlusIsPlusOnAGermanLayoutUnlessKeysGoByPosition) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool") || !HaveTool("setxkbmap"))
    GTEST_SKIP() << "needs xvfb-run, xdotool and setxkbmap";
  if (std::system("xvfb-run -a -s -noreset sh -c 'setxkbmap de && setxkbmap -query | grep -q \"^layout: *de\"' "
                  ">/dev/null 2>&1") != 0)
    GTEST_SKIP() << "setxkbmap de leaves this X server's layout as it was";
  struct Case {
    const char* keys_option;
    const char* us_key;  // as the headless script names it
  } cases[] = {{"", "Equals"}, {"--keys position", "RBracket"}};
  for (const Case& c : cases) {
    testing_support::KirnaDirectory dir;
    ASSERT_EQ(dir.RunScript(std::string("wait 3000\nkey Space\nwait 3500\nkey Space\nwait 3500\nkey Esc\nwait 3000\n"
                                        "key F1\nwait 3000\nkey ") +
                                c.us_key + "\nwait 3000\nshot options\nwait 100\n",
                            "--clock 00:00:00"),
              124);
    const testing_support::Image headless = testing_support::ReadPng("options.png");
    ASSERT_EQ(headless.width, 720);
    ASSERT_TRUE(DriveWindow("setxkbmap de", c.keys_option,
                            {{"3", "space"}, {"3.5", "space"}, {"3.5", "Escape"}, {"3", "F1"}, {"3", "plus"}}))
        << "see drive.log in " << dir.dir().path();
    const testing_support::Image window = testing_support::ReadPng("kirna-001.png");
    ASSERT_EQ(window.width, headless.width) << c.us_key << ": no screenshot from the window host";
    EXPECT_EQ(DifferingPixels(window, headless), 0u) << c.us_key << ": the window's frame after + on a German layout";
  }
}

}  // namespace
