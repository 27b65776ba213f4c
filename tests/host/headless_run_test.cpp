// The kirna binary, run headless as a user or a test script would.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "resources/catalogue.h"
#include "kirna_run.h"
#include "support/resource_fixture.h"

namespace {

using testing_support::KirnaDirectory;

struct KirnaRun {
  int status = 0;
  std::string out, err;
};

KirnaRun RunKirna(KirnaDirectory& dir, const std::string& args) {
  KirnaRun r;
  r.status = dir.Run(args, &r.out, &r.err);
  return r;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

// A bare name such as "KIRNA.EXE" has no parent path, hence the test before creating folders. The
// copy throws if the target already exists.
void CopyCard(const std::filesystem::path& to) {
  if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(KIRNA_TEST_CARD, to);
}

TEST(HeadlessRun, MissingResourceFileEndsWithItsMessageAndCodeOne) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  // Five virtual seconds leave the program time to end by itself; if the script ran out first, the
  // status would be 124 instead of 1.
  WriteText("s.txt", "wait 5000\n");
  const KirnaRun r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "ERROR ── File \"KIRNA.EXE\" Not Found... Please run\n"
            " from the directory that it is currently in.");
}

TEST(HeadlessRun, ScriptThatEndsFirstGives124AndItsShots) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  testing_support::WriteFile("KIRNA.EXE", testing_support::PatternedResourceFile(kirna::kResourceFileSize));
  // The shots fall at 100 ms and 1600 ms of virtual time. The script ends with the second one
  // while the program is still running, which is what gives 124.
  WriteText("s.txt", "wait 100\nshot early\nwait 1500\nshot picture\n");
  const KirnaRun r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("script ended before the program"), std::string::npos);
  std::stringstream early, picture;
  early << std::ifstream("early.txt").rdbuf();
  picture << std::ifstream("picture.txt").rdbuf();
  EXPECT_EQ(picture.str(), "graphics 640x480\n");  // the first intro picture
  const std::string early_text = early.str();
  // What the screen shows at 100 ms is left open; the text file of that shot must hold exactly one
  // line.
  EXPECT_EQ(std::count(early_text.begin(), early_text.end(), '\n'), 1);
  // A shot leaves three files under its name: .txt, .json and .png.
  EXPECT_TRUE(std::ifstream("picture.png").good());
  EXPECT_TRUE(std::ifstream("picture.json").good());
}

// The issue to open, and what the host says about it before the magazine opens it. A run
// that reaches the first intro picture opened a resource file; one that did not ends with
// the magazine's own message.
TEST(HeadlessRun, IssueComesFromThePathTheFolderOrTheInstalledCopy) {
  const std::string not_found =
      "ERROR ── File \"KIRNA.EXE\" Not Found... Please run\n from the directory that it is currently in.";
  // prepare sets up the files of the case, words go on the command line behind nosb, and opens
  // says whether the magazine gets past opening its resource file.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* words;
    bool opens;
  };
  const Case cases[] = {
      {"a file of any name", [] { CopyCard("mags/kirna2.bin"); }, "mags/kirna2.bin", true},
      {"a folder holding kirna.exe", [] { CopyCard("mags/kirna.exe"); }, "mags", true},
      {"a folder without it", [] { std::filesystem::create_directory("mags"); }, "mags", false},
      {"a folder named KIRNA.EXE", [] { std::filesystem::create_directory("KIRNA.EXE"); }, "", false},
      {"a FIFO named KIRNA.EXE", [] { ASSERT_EQ(mkfifo("KIRNA.EXE", 0600), 0); }, "", false},
      {"a device", [] {}, "/dev/null", false},
  };
  for (const Case& c : cases) {
    KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
    // The names in prepare are relative to the run's directory, so this has to come after the
    // KirnaDirectory of this pass has been made.
    c.prepare();
    WriteText("s.txt", "wait 1500\nshot picture\n");
    const KirnaRun r = RunKirna(dir, std::string("--headless --script s.txt --out . nosb ") + c.words);
    // A run that opens the issue still writes to stderr that the script ended first, so here just
    // the absence of a warning is checked. The failing cases below demand an empty stderr.
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << c.what << ": " << r.err;
    if (c.opens) {
      EXPECT_EQ(r.status, 124) << c.what;
      EXPECT_EQ(ReadAll("picture.txt"), "graphics 640x480\n") << c.what;
    } else {
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_EQ(r.out, not_found) << c.what;
      EXPECT_EQ(r.err, "") << c.what;
    }
  }
  // No PATH and no KIRNA.EXE here: the issue beside the program's folder (the build's
  // share/kirna/KIRNA.EXE, as an installed one).
  KirnaDirectory dir;
  // The default contents include a KIRNA.EXE. With it still in place, the run would not show that
  // the installed copy is found.
  std::filesystem::remove("KIRNA.EXE");
  EXPECT_EQ(dir.RunScript("wait 1500\nshot picture\n"), 124);
  EXPECT_EQ(ReadAll("picture.txt"), "graphics 640x480\n");
}

TEST(HeadlessRun, ShortFileIsNamedWithWhatLiesPastItsEndAndStillRuns) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  testing_support::WriteFile("KIRNA.EXE", testing_support::PatternedResourceFile(1000000));
  WriteText("s.txt", "wait 1500\nshot picture\n");
  const KirnaRun r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  EXPECT_EQ(r.status, 124);
  EXPECT_EQ(ReadAll("picture.txt"), "graphics 640x480\n");  // the first picture is all there
  // The list starts with the resource that the end of the file cuts through, marked "(in part)",
  // and goes on with those that lie wholly behind it.
  const std::string head = "kirna: warning: KIRNA.EXE is 1,000,000 bytes, not 4,698,996; "
                           "66 resources lie past its end: MOD_SONG_2 (in part), MOD_SONG_3, ";
  // The warning is cut off at its line break because the message about the ended script also goes
  // to stderr.
  const std::string warning = r.err.substr(0, r.err.find('\n') + 1);  // one line
  EXPECT_EQ(warning.substr(0, head.size()), head) << r.err;
  // 13 is the length of ", FONT_SMALL" with its line break: 2 + 10 + 1. The list must run through
  // to that last name.
  EXPECT_EQ(warning.substr(warning.size() - 13), ", FONT_SMALL\n") << r.err;
  // The search starts behind the first line, so it finds a second warning if there is one.
  EXPECT_EQ(r.err.find("warning", warning.size()), std::string::npos) << r.err;
}

TEST(HeadlessRun, UnreadableFileHasItsOwnMessage) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  CopyCard("KIRNA.EXE");
  std::filesystem::permissions("KIRNA.EXE", std::filesystem::perms::none);
  WriteText("s.txt", "wait 1500\n");
  KirnaRun r;
  if (geteuid() == 0) {
    // Root reads every file: run as nobody, who may enter the folder but not read the file.
    std::filesystem::permissions(dir.dir().path(), std::filesystem::perms::all);
    // setpriv changes the user and group and drops the extra groups, and with them root's right to
    // read any file. The shell opens stdout.txt and stderr.txt before that, still as root. Shots
    // would go to /tmp, where any user may write.
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + dir.binary() +
                                " --headless --script s.txt --out /tmp nosb >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be taken. A run ended by
    // a signal becomes -1, which cannot equal the expected 1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll("stdout.txt");
    r.err = ReadAll("stderr.txt");
  } else {
    r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kirna: KIRNA.EXE cannot be read: permission denied\n");
  // The magazine's own "Not Found" text goes to stdout, so an empty stdout shows that the host
  // stopped the run first.
  EXPECT_EQ(r.out, "");
}

// --stats: one line after the run, read from the host, not from the machine that is gone.
TEST(HeadlessRun, StatsSayHowFarTheRunGotAndWhatTheCardPlayed) {
  KirnaDirectory dir;
  WriteText("s.txt", "wait 5000\n");
  // The same script runs twice, first with sound and then without, so the byte count is checked
  // both ways.
  for (const char* words : {"", "nosb"}) {
    const KirnaRun r = RunKirna(dir, std::string("--headless --script s.txt --out . --stats ") + words);
    EXPECT_EQ(r.status, 124) << words;
    unsigned long long retraces = 0, bytes = 0;
    double virtual_s = 0;
    // The numbers are read from the first "kirna: " in stderr, so no other message with that
    // prefix may come before the statistics.
    const size_t at = r.err.find("kirna: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    ASSERT_EQ(std::sscanf(r.err.c_str() + at, "kirna: %lf s of virtual time; %llu retraces; %llu bytes", &virtual_s,
                          &retraces, &bytes),
              3)
        << r.err;
    EXPECT_NEAR(virtual_s, 5.0, 0.1) << words;
    // Five seconds give about 300 retraces at 60 Hz and 350 at 70 Hz, so 250 leaves room for a
    // late start or a change of mode.
    EXPECT_GT(retraces, 250u) << words;  // 60 or 70 a second
    // The first pass has an empty string, so *words is zero and the else branch applies: more than
    // 64,000 bytes must have been played in the five seconds.
    if (*words) EXPECT_EQ(bytes, 0u) << "nosb: the card plays nothing";
    else EXPECT_GT(bytes, 16000u * 4) << "the music of the intro";
  }
}

// DISPLAY names a server that does not answer, and there is no terminal either: one line,
// exit 64, nothing run where nobody sees it.
TEST(HeadlessRun, UnreachableDisplayWithoutTerminalEndsWith64InOneLine) {
  // The process id spreads the starting number over 4000 to 4999, so tests running side by side
  // seldom begin at the same one; id 12345 starts at 4345. The loop then steps past displays whose
  // socket exists.
  int display = 4000 + int(getpid() % 1000);
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
  KirnaDirectory dir;
  // Input comes from /dev/null and both outputs go to files, so the run has no terminal on any of
  // its standard streams.
  const std::string command = "DISPLAY=:" + std::to_string(display) + " WAYLAND_DISPLAY= " + dir.binary() +
                              " nosb </dev/null >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 64);
  const std::string err = ReadAll("stderr.txt");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // rfind with position 0 looks at the very start alone, so this tests that the line begins with
  // the text.
  EXPECT_EQ(err.rfind("kirna: no window (DISPLAY=:" + std::to_string(display) + " does not answer", 0), 0u) << err;
  EXPECT_NE(err.find("and no terminal"), std::string::npos) << err;
  EXPECT_EQ(ReadAll("stdout.txt"), "");
}

TEST(HeadlessRun, BadScriptLineStopsBeforeAnythingRuns) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  // The first line is valid and the second is not. The directory has no KIRNA.EXE either, so a
  // program that had started would have put its "Not Found" text on stdout and ended with 1
  // instead of 64.
  WriteText("s.txt", "wait 1\nkey Nope\n");
  const KirnaRun r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  EXPECT_EQ(r.status, 64);
  EXPECT_NE(r.err.find("s.txt:2: unknown key 'Nope'"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

TEST(HeadlessRun, ShotNamedLikeTheScriptIsRefusedAndTheScriptKept) {
  // The script is found by whichever path names it: as given, through the out folder, via a link.
  struct Case {
    const char* script;
    const char* args;
    const char* message;
  };
  // Each script bears the name of one of the three files that "shot tour" writes. "sub/.." leads
  // back to the same folder, and link.png points to tour.png, so comparing the names as typed
  // would miss both.
  const Case cases[] = {
      {"tour.txt", "--script tour.txt --out .", "tour.txt:3: shot tour would write over the script tour.txt"},
      {"tour.json", "--script tour.json --out sub/..", "tour.json:3: shot tour would write over the script tour.json"},
      {"tour.png", "--script link.png --out .", "link.png:3: shot tour would write over the script link.png"},
  };
  for (const Case& c : cases) {
    KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
    testing_support::WriteFile("KIRNA.EXE", testing_support::PatternedResourceFile(kirna::kResourceFileSize));
    const std::string text = "wait 100\nshot early\nshot tour\n";
    WriteText(c.script, text);
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink(c.script, "link.png");
    const KirnaRun r = RunKirna(dir, std::string("--headless ") + c.args + " nosb");
    EXPECT_EQ(r.status, 64) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    std::stringstream kept;
    kept << std::ifstream(c.script).rdbuf();
    EXPECT_EQ(kept.str(), text) << c.args;
    EXPECT_FALSE(std::filesystem::exists("early.txt")) << "nothing runs before the refusal";
  }
  // A shot of the same name in another folder is fine.
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
  testing_support::WriteFile("KIRNA.EXE", testing_support::PatternedResourceFile(kirna::kResourceFileSize));
  std::filesystem::create_directory("shots");
  // Script and shot are both called tour.txt here but lie in different folders, so the run goes
  // ahead and ends with 124.
  WriteText("tour.txt", "wait 100\nshot tour\n");
  EXPECT_EQ(RunKirna(dir, "--headless --script tour.txt --out shots nosb").status, 124);
  EXPECT_TRUE(std::filesystem::exists("shots/tour.txt"));
}

// What a run needs from its script and its output folder is found before anything runs.
TEST(HeadlessRun, ScriptAndOutputFolderAreCheckedBeforeTheRun) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  // The statuses differ by what is at fault: 66 for a script that cannot be used as input, 73 for
  // an output folder that cannot take the shots.
  const Case cases[] = {
      {"--script sub --out .", 66, "kirna: the script sub is a folder, not a file\n"},
      {"--script s.txt --out missing", 73, "kirna: shots cannot be written to missing: No such file or directory\n"},
      {"--script s.txt --out s.txt", 73, "kirna: shots cannot be written to s.txt: Not a directory\n"},
      {"--script s.txt --out locked", 73, "kirna: shots cannot be written to locked: Permission denied\n"},
  };
  const bool root = ::geteuid() == 0;  // root writes into any folder
  for (const Case& c : cases) {
    if (root && std::string(c.args).find("locked") != std::string::npos) continue;
    KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
    testing_support::WriteFile("KIRNA.EXE", testing_support::PatternedResourceFile(kirna::kResourceFileSize));
    WriteText("s.txt", "wait 100\nshot early\n");
    std::filesystem::create_directory("sub");
    std::filesystem::create_directory("locked");
    // Without the owner's write permission the folder can be entered and listed, but no file can
    // be created in it.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const KirnaRun r = RunKirna(dir, std::string("--headless ") + c.args + " nosb");
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err, c.message) << c.args;
    EXPECT_EQ(r.out, "") << "nothing runs: " << c.args;
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
  }
}

// The run's files under a file size limit, as on a disk that fills up: the failed write
// ends the run with 74 and its reason, and the file of that name from before is kept.
class FileSizeLimit {
 public:
  // The limit is set on the test process itself, and the kirna process started while this object
  // lives inherits it.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Just the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // An ignored signal stays ignored across exec, so the child gets the error too; a handler
    // function would be reset to the default, which kills the process.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails with EFBIG instead
  }
  // The old limit comes back before the old handler, so no write in between can run into the limit
  // with the signal active again.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(HeadlessRun, FailedRecordingOrShotEndsWith74AndKeepsTheOldFile) {
  struct Case {
    const char* what;
    const char* script;
    const char* args;
    const char* kept;
    rlim_t limit_bytes;  // the text and state files of a shot fit, its picture does not
    const char* message;
  };
  // The recording outgrows its 64 KiB well within the 8 virtual seconds. For the shot, 8 KiB lets
  // the two small files through and stops the picture.
  const Case cases[] = {
      {"wav", "wait 8000\n", "--wav out.wav", "out.wav", 64 * 1024, "kirna: cannot write out.wav: File too large\n"},
      {"shot", "wait 1500\nshot picture\n", "", "picture.png", 8 * 1024,
       "kirna: cannot write ./picture.png: File too large\n"},
  };
  for (const Case& c : cases) {
    KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
    CopyCard("KIRNA.EXE");
    WriteText("s.txt", c.script);
    const std::string old = "the file that was here before";
    // The old file is written before the limit applies; afterwards its text shows whether the
    // failed write touched it.
    WriteText(c.kept, old);
    KirnaRun r;
    {
      // The inner block lifts the limit as soon as the run is over, so the test's own writes in
      // the next pass are not subject to it.
      FileSizeLimit limit(c.limit_bytes);
      r = RunKirna(dir, std::string("--headless --script s.txt --out . ") + c.args);
    }
    EXPECT_EQ(r.status, 74) << c.what << ": " << r.err;
    // The whole of stderr is compared: the failed write is the one thing reported, and 74 takes
    // the place of the 124 of a script that ended first.
    EXPECT_EQ(r.err, c.message) << c.what;
    EXPECT_EQ(ReadAll(c.kept), old) << c.what;
    for (const auto& e : std::filesystem::directory_iterator("."))
      EXPECT_EQ(e.path().filename().string().find(".partial."), std::string::npos) << c.what << " left " << e.path();
  }
}

}  // namespace
