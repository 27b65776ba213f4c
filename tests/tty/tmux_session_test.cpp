// `kirna --tty` in a real terminal (a detached tmux session): the keys walk the magazine
// from the intro to the exit, and at every stop the pane shows, row for row, the text the
// headless host dumps for the same state; the terminal is itself again after the run, after
// Ctrl+C and after SIGTERM; what DOS left on the screen lands on the normal screen, and
// nothing the program printed before its last mode set.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utf8.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/tty/screen_composer.h"
#include "support/resource_fixture.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Code points of a UTF-8 line, so columns can be cut out of it.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  utf8::utf8to32(s.begin(), s.end(), std::back_inserter(out));
  return out;
}

std::u32string RightTrimmed(std::u32string s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return s;
}

bool WaitFor(const std::function<bool()>& done) {
  // A guard against a run that hangs, not a measure of speed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (std::chrono::steady_clock::now() < give_up) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

// A private tmux server with one session, gone with the object.
class Tmux {
 public:
  Tmux(int columns, int rows, const std::filesystem::path& dir)
      : socket_("kirna-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)) {
    Run("new-session -d -s t -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -c '" +
        dir.string() + "' sh");
  }
  ~Tmux() { Run("kill-server"); }

  std::string Run(const std::string& args) const {
    return Output("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  void Type(const std::string& literal) const { Run("send-keys -t t -l '" + literal + "'"); }
  void Keys(const std::string& names) const { Run("send-keys -t t " + names); }
  std::vector<std::string> Capture() const { return Lines(Run("capture-pane -p -t t")); }
  // With the colours: a fade still running shows here.
  std::string CaptureWithColours() const { return Run("capture-pane -p -e -t t"); }
  // Waits for the end of a fade: a screen may take keys only once it stands still.
  bool WaitUntilStill() const {
    std::string before = CaptureWithColours();
    return WaitFor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const std::string now = CaptureWithColours();
      const bool still = now == before;
      before = now;
      return still;
    });
  }
  std::string Format(const std::string& format) const {
    std::string v = Run("display -p -t t '" + format + "'");
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }
  pid_t ProgramPid() const {
    // The shell's child: the kirna the shell is running.
    const std::string shell = Format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
  }

 private:
  static inline int counter_ = 0;
  std::string socket_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The 80x25 text screen (24 rows of it in a 24-row terminal) cut out of the pane where the
// host puts it.
std::vector<std::u32string> TextScreenOf(const std::vector<std::string>& pane, int columns, int rows) {
  const host::Placement place = host::TextPlacement(columns, rows);
  std::vector<std::u32string> screen;
  for (int r = 0; r < place.rows; ++r) {
    const size_t at = size_t(place.row + r);
    const std::u32string line = at < pane.size() ? Decode(pane[at]) : U"";
    screen.push_back(RightTrimmed(line.size() > size_t(place.column) ? line.substr(size_t(place.column), 80) : U""));
  }
  return screen;
}

bool ShowsPicture(const std::vector<std::string>& pane, int columns, int rows) {
  const host::Placement place = host::PicturePlacement(columns, rows);
  for (int r = 0; r < place.rows; ++r) {
    if (size_t(place.row + r) >= pane.size()) return false;
    const std::u32string line = Decode(pane[size_t(place.row + r)]);
    for (int c = 0; c < place.columns; ++c)
      if (line.size() <= size_t(place.column + c) || line[size_t(place.column + c)] != U'\u2580') return false;
  }
  return true;
}

bool PaneHas(const Tmux& tmux, const std::string& text) {
  return Joined(tmux.Capture()).find(text) != std::string::npos;
}

struct Step {
  const char* headless_key;  // as the headless script names it (null: none, the start)
  const char* tmux_key;      // as tmux send-keys names it
  const char* shot;
  bool picture;
  // The row a 24-row terminal leaves out: above an article's status row, else the lowest
  // blank row of the demo issue's screen (the menus' row 22 under the key help, the options
  // screen's row 9).
  int left_out_at_24 = -1;
};

// From the start to the end of a run, each stop a screen that waits.
const std::vector<Step> kWalk = {
    {nullptr, nullptr, "intro_picture_1", true},
    {"Enter", "Enter", "intro_picture_2", true},
    {"Enter", "Enter", "intro_article", false, 23},
    {"Esc", "Escape", "main_menu", false, 22},
    {"Enter", "Enter", "section_menu", false, 22},
    {"Enter", "Enter", "article_top", false, 23},
    {"End", "End", "article_end", false, 23},
    {"Esc", "Escape", "section_menu_again", false, 22},
    {"F1", "F1", "options", false, 9},
    {"Esc", "Escape", "section_menu_after_options", false, 22},
    {"Esc", "Escape", "main_menu_again", false, 22},
    {"Esc", "Escape", "exit_picture", true},
};

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(KIRNA_CARD, dir_.path() / "KIRNA.EXE");
  }

  // The headless host's text of every stop of the walk, keyed by shot name.
  std::vector<std::vector<std::u32string>> HeadlessShots() {
    std::ofstream script(dir_.path() / "walk.txt");
    for (const Step& step : kWalk) {
      if (step.headless_key) script << "key " << step.headless_key << "\n";
      script << "wait 9000\nshot " << step.shot << "\n";
    }
    script.close();
    const std::string command = std::string(KIRNA_BINARY) + " --headless --script walk.txt --out . nosb >/dev/null 2>&1";
    const std::string cd = "cd '" + dir_.path().string() + "' && ";
    Output(cd + command);
    std::vector<std::vector<std::u32string>> shots;
    for (const Step& step : kWalk) {
      std::stringstream text;
      text << std::ifstream(dir_.path() / (std::string(step.shot) + ".txt")).rdbuf();
      std::vector<std::u32string> rows;
      for (const std::string& line : Lines(text.str())) rows.push_back(RightTrimmed(Decode(line)));
      shots.push_back(rows);
    }
    return shots;
  }

  void StartKirna(const Tmux& tmux) const {
    tmux.Type(std::string(KIRNA_BINARY) + " --tty nosb; echo STATUS=$?");
    tmux.Keys("Enter");
  }

  void ExpectRestored(const Tmux& tmux, const std::string& status) const {
    EXPECT_TRUE(WaitFor([&] { return PaneHas(tmux, "STATUS=" + status); })) << Joined(tmux.Capture());
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Format("#{cursor_flag}#{wrap_flag}#{mouse_any_flag}#{mouse_sgr_flag}"), "1100")
        << "cursor, auto-wrap, mouse reporting";
    EXPECT_TRUE(PaneHas(tmux, "; echo STATUS=$?")) << "the shell's screen is back";
    // Typed input reaches the shell as lines again: echo, Enter as a newline, canonical mode.
    tmux.Type("echo restored-$((6*7))");
    tmux.Keys("Enter");
    EXPECT_TRUE(WaitFor([&] { return PaneHas(tmux, "restored-42"); })) << Joined(tmux.Capture());
  }

  void WalkAndCompare(int columns, int rows, const std::function<void(const Tmux&)>& after = {}) {
    const auto shots = HeadlessShots();
    Tmux tmux(columns, rows, dir_.path());
    StartKirna(tmux);
    for (size_t i = 0; i < kWalk.size(); ++i) {
      const Step& step = kWalk[i];
      if (step.tmux_key) tmux.Keys(step.tmux_key);
      std::vector<std::string> pane;
      if (step.picture) {
        EXPECT_EQ(shots[i].size(), 1u) << step.shot << ": the headless run shows a picture too";
        const bool shown = WaitFor([&] { return ShowsPicture(pane = tmux.Capture(), columns, rows); });
        ASSERT_TRUE(shown) << step.shot << "\n" << Joined(pane);
      } else {
        ASSERT_EQ(shots[i].size(), 25u) << step.shot;
        std::vector<std::u32string> expected = shots[i];
        if (rows == host::kFewestTerminalRows) expected.erase(expected.begin() + step.left_out_at_24);
        const bool same = WaitFor([&] { return TextScreenOf(pane = tmux.Capture(), columns, rows) == expected; });
        ASSERT_TRUE(same) << step.shot << " differs from the headless shot; the pane:\n" << Joined(pane);
      }
      ASSERT_TRUE(tmux.WaitUntilStill()) << step.shot;
    }
    // The exit picture waits for a key; the closing article scrolls through by itself.
    tmux.Keys("Enter");
    ExpectRestored(tmux, "0");
    // The walk went through the options screen, whose song title and font name DOS
    // printed; the mode sets since cleared them, so none of it lands on the shell.
    for (const char* printed : {"Night Bus", "Small"})
      EXPECT_FALSE(PaneHas(tmux, printed)) << printed << "\n" << Joined(tmux.Capture());
    if (after) after(tmux);
  }

  testing_support::TempDirectory dir_;
};

TEST_F(TerminalRun, WalkAt80x26ShowsWhatTheHeadlessHostShows) { WalkAndCompare(80, 26); }

// Most terminals open at 80x24: every text screen shows all but one row, and the hint that
// 80x25 shows everything is given once, on the normal screen after the run.
TEST_F(TerminalRun, WalkAt80x24ShowsAllButOneRowOfEachScreen) {
  WalkAndCompare(80, 24, [](const Tmux& tmux) {
    const std::string pane = Joined(tmux.Capture());
    const std::string hint = "80x25 shows them all";
    const size_t at = pane.find(hint);
    EXPECT_NE(at, std::string::npos) << pane;
    EXPECT_EQ(pane.find(hint, at + 1), std::string::npos) << "said once\n" << pane;
  });
}

TEST_F(TerminalRun, WalkAt120x40ShowsWhatTheHeadlessHostShows) { WalkAndCompare(120, 40); }

TEST_F(TerminalRun, SigtermRestoresTheTerminal) {
  Tmux tmux(80, 25, dir_.path());
  StartKirna(tmux);
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(tmux.Capture(), 80, 25); })) << Joined(tmux.Capture());
  const pid_t pid = tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ExpectRestored(tmux, "143");
}

TEST_F(TerminalRun, CtrlCEndsWith130AndRestores) {
  Tmux tmux(80, 25, dir_.path());
  StartKirna(tmux);
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(tmux.Capture(), 80, 25); })) << Joined(tmux.Capture());
  tmux.Keys("C-c");
  ExpectRestored(tmux, "130");
}

TEST_F(TerminalRun, PrintOutputAppearsOnTheNormalScreen) {
  std::filesystem::remove(dir_.path() / "KIRNA.EXE");
  Tmux tmux(80, 25, dir_.path());
  tmux.Type(std::string(KIRNA_BINARY) + " --tty nosb .; echo STATUS=$?");  // a folder without KIRNA.EXE
  tmux.Keys("Enter");
  ExpectRestored(tmux, "1");
  EXPECT_TRUE(PaneHas(tmux, "ERROR \u2500\u2500 File \"KIRNA.EXE\" Not Found... Please run"))
      << Joined(tmux.Capture());
}

// DISPLAY names a server that does not answer: one line says so and the magazine is read
// in the terminal. With nosb no sound device is opened and nothing is said about one; the
// --stats line after the run shows it (SDL's dummy driver would open without complaint).
TEST_F(TerminalRun, UnreachableDisplayFallsBackToTheTerminalAndNosbOpensNoSound) {
  int display = 4000 + int(getpid() % 1000);
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
  const std::string named = "DISPLAY=:" + std::to_string(display);
  struct Case {
    const char* words;
    const char* audio;
  } cases[] = {{"nosb", "kirna: audio: off,"}, {"", "kirna: audio: on,"}};
  for (const Case& c : cases) {
    Tmux tmux(80, 25, dir_.path());
    tmux.Type(named + " WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy " + KIRNA_BINARY + " --stats " + c.words +
              " 2>err.txt; echo STATUS=$?");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitFor([&] { return ShowsPicture(tmux.Capture(), 80, 25); })) << Joined(tmux.Capture());
    tmux.Keys("C-c");
    ExpectRestored(tmux, "130");
    std::stringstream err;
    err << std::ifstream(dir_.path() / "err.txt").rdbuf();
    const std::vector<std::string> lines = Lines(err.str());
    ASSERT_FALSE(lines.empty()) << c.words;
    const std::string head = "kirna: no window (" + named + " does not answer: ", tail = "); reading in the terminal";
    EXPECT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - std::min(lines[0].size(), tail.size())), tail) << lines[0];
    EXPECT_EQ(err.str().find("sound device"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.audio), std::string::npos) << c.words << ": " << err.str();
  }
}

TEST_F(TerminalRun, SmallTerminalAsksForMoreAndFollowsTheResize) {
  Tmux tmux(70, 20, dir_.path());
  StartKirna(tmux);
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(tmux.Capture(), 70, 20); })) << Joined(tmux.Capture());
  tmux.Keys("Enter");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitFor([&] { return PaneHas(tmux, "at least 80x24 (it is 70x20)"); })) << Joined(tmux.Capture());
  tmux.Run("resize-window -t t -x 90 -y 30");
  // The intro article, now that it fits: its status row is the 25th row of the screen.
  ASSERT_TRUE(WaitFor([&] {
    const auto screen = TextScreenOf(tmux.Capture(), 90, 30);
    return screen[24].find(U"\u2500\u2500\u2500\u2500") != std::u32string::npos;
  })) << Joined(tmux.Capture());
  tmux.Keys("C-c");
  ExpectRestored(tmux, "130");
}

// The state letter of a process ('T' stopped, 'S' sleeping...), or 0 when it is gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Ctrl+Z, or a SIGTSTP from elsewhere, gives the shell its terminal back as it was and
// stops the program; fg sets the terminal up again and paints the screen anew over what
// the shell wrote meanwhile, and the keys are read raw again.
TEST_F(TerminalRun, StopGivesTheTerminalBackAndFgPaintsAgain) {
  for (const bool by_key : {true, false}) {
    SCOPED_TRACE(by_key ? "Ctrl+Z" : "SIGTSTP");
    Tmux tmux(80, 25, dir_.path());
    tmux.Type(std::string(KIRNA_BINARY) + " --tty nosb");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitFor([&] { return ShowsPicture(tmux.Capture(), 80, 25); })) << Joined(tmux.Capture());
    const pid_t pid = tmux.ProgramPid();
    ASSERT_GT(pid, 0);
    if (by_key) {
      tmux.Keys("C-z");
    } else {
      ASSERT_EQ(kill(pid, SIGTSTP), 0);
    }
    EXPECT_TRUE(WaitFor([&] { return ProcessState(pid) == 'T'; })) << "stopped";
    EXPECT_TRUE(WaitFor([&] { return tmux.Format("#{alternate_on}") == "0"; }));
    EXPECT_EQ(tmux.Format("#{cursor_flag}#{wrap_flag}#{mouse_any_flag}#{mouse_sgr_flag}"), "1100");
    tmux.Type("echo cooked-$((6*7))");
    tmux.Keys("Enter");
    EXPECT_TRUE(WaitFor([&] { return PaneHas(tmux, "cooked-42"); })) << Joined(tmux.Capture());
    tmux.Type("fg");
    tmux.Keys("Enter");
    EXPECT_TRUE(WaitFor([&] {
      return tmux.Format("#{alternate_on}#{mouse_any_flag}") == "11" && ShowsPicture(tmux.Capture(), 80, 25) &&
             !PaneHas(tmux, "cooked-42");
    })) << Joined(tmux.Capture());
    tmux.Keys("C-c");
    EXPECT_TRUE(WaitFor([&] { return ProcessState(pid) == 0 && tmux.Format("#{alternate_on}") == "0"; }));
  }
}

// SIGTERM while nothing reads the terminal (its buffer full, the program blocked writing
// a frame): the handler does not wait on the terminal, and the program ends by the signal.
TEST_F(TerminalRun, SigtermEndsTheProgramWhenTheTerminalDoesNotRead) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    ::close(slave);
    ::close(master);
    if (::chdir(dir_.path().c_str()) != 0) ::_exit(126);
    ::execl(KIRNA_BINARY, "kirna", "--tty", "nosb", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(slave);
  // Nothing reads `master`: the frames fill the terminal's buffer and the program blocks.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  EXPECT_TRUE(ended) << "the program did not end on SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
