// The command line: host options, and the words that form the program's command tail.
#include <gtest/gtest.h>

#include <vector>

#include "host/command_line.h"
#include "host/exit_status.h"

namespace {

// Puts a program name in front, since the parser expects argv[0] there. The vector is taken by
// value, so the insertion leaves the caller's table unchanged.
host::ParseOutcome Parse(std::vector<const char*> args, host::Options* o) {
  args.insert(args.begin(), "kirna");
  return host::ParseCommandLine(int(args.size()), args.data(), o);
}

// The first word that names an existing file or folder is the issue to open; after "--"
// every word is the program's.
TEST(CommandLine, WordsFormTheTailButThePath) {
  struct Case {
    std::vector<const char*> args;
    const char* tail;
    const char* path;
  };
  // In "nosb /dev/null / x", nosb names no file, /dev/null is the first word that exists and
  // becomes the path, and "/" exists too but comes second, so it stays in the tail: "nosb / x".
  // The "/" behind --out is that option's value and is not considered. The table relies on the
  // working directory holding nothing called nosb, NOSB or x.
  const Case cases[] = {
      {{"nosb"}, "nosb", ""},
      {{"--headless", "--script", "s", "--out", "/", "nosb"}, "nosb", ""},
      {{"NOSB", "x"}, "NOSB x", ""},
      {{"--", "--stats", "nosb"}, "--stats nosb", ""},
      {{}, "", ""},
      {{"nosb", "/dev/null", "/", "x"}, "nosb / x", "/dev/null"},
      {{"/no/such/issue", "/"}, "/no/such/issue", "/"},
      {{"--", "/"}, "/", ""},
  };
  for (const Case& c : cases) {
    host::Options o;
    EXPECT_TRUE(Parse(c.args, &o).run);
    EXPECT_EQ(o.command_tail, c.tail);
    EXPECT_EQ(o.issue_path, c.path) << c.tail;
  }
}

TEST(CommandLine, HostOptions) {
  host::Options o;
  ASSERT_TRUE(Parse({"--headless", "--script", "s", "--sb", "240,7", "--vesa", "4"}, &o).run);
  EXPECT_EQ(o.host, host::HostKind::kHeadless);
  // The port is read as hex with or without 0x, the IRQ as decimal: "240,7" gives 0x240 and 7.
  EXPECT_EQ(o.sb_port, 0x240);
  EXPECT_EQ(o.sb_irq, 7);
  EXPECT_EQ(o.vesa_granularity_kib, 4);
  // No --renderer was given, so this is the default.
  EXPECT_EQ(o.renderer, host::WindowRenderer::kSoftware);
  ASSERT_TRUE(Parse({"--renderer", "gl"}, &o).run);
  EXPECT_EQ(o.renderer, host::WindowRenderer::kGl);
  ASSERT_TRUE(Parse({"--sb", "0x3F0,15"}, &o).run);
  EXPECT_EQ(o.sb_port, 0x3F0);
  EXPECT_EQ(o.sb_irq, 15);
  host::Options none;
  ASSERT_TRUE(Parse({"--sb", "none", "--vesa", "none"}, &none).run);
  // "none" is stored as 0, for the port as for the granularity.
  EXPECT_EQ(none.sb_port, 0);
  EXPECT_EQ(none.vesa_granularity_kib, 0);
}

TEST(CommandLine, MistakesExitWithCode64) {
  // The wrapping numbers are chosen to land on valid values: 4294967301 is 2^32 + 5 and would pass
  // as IRQ 5, 1000000220 in hex keeps 220 in its low 32 bits, and 4294967319 is 2^32 + 23, a valid
  // hour. 3F8 is refused although 0x3F0 is accepted above.
  const std::vector<std::vector<const char*>> cases = {
      {"--frobnicate"}, {"--sb", "220"}, {"--vesa", "8"}, {"--headless"}, {"--tty", "--headless", "--script", "s"},
      {"--clock", "25:00:00"}, {"--script", "s"}, {"--renderer", "vulkan"},
      // Numbers that a 32-bit scan would wrap into range, signs, blanks, trailing text.
      {"--sb", "220,4294967301"}, {"--sb", "1000000220,5"}, {"--sb", "220,-11"}, {"--sb", "220, 5"},
      {"--sb", "220,5x"}, {"--sb", "+220,5"}, {"--sb", "3F8,5"}, {"--sb", "F0,5"}, {"--sb", ",5"},
      {"--clock", "4294967319:00:00"}, {"--clock", "12:00"}, {"--clock", "12:00:00:00"}, {"--clock", "-1:00:00"},
  };
  for (const auto& args : cases) {
    host::Options o;
    const host::ParseOutcome r = Parse(args, &o);
    EXPECT_FALSE(r.run) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(r.exit_code, 64) << args[0];
    EXPECT_FALSE(r.message.empty());
  }
  host::Options o;
  const host::ParseOutcome help = Parse({"--help"}, &o);
  // Help also stops the run, but with status 0: run alone does not tell a mistake from a request
  // for help.
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.message.find("--headless"), std::string::npos);
}

TEST(CommandLine, HelpListsEveryExitStatus) {
  host::Options o;
  const std::string help = Parse({"--help"}, &o).message;
  for (const int status : {host::kExitNormal, host::kExitFileNotFound, host::kExitModuleNotLoaded,
                           host::kExitNoSoundCard, host::kExitUsage, host::kExitNoInput, host::kExitUnavailable,
                           host::kExitSoftware, host::kExitCannotCreate, host::kExitIoError, host::kExitScriptEnded,
                           host::kExitInterrupted, host::kExitTerminated}) {
    // The line break and the blank after the number make this match a whole entry. Without the
    // blank, status 1 would be found in the line for 124.
    std::string line = "\n  " + std::to_string(status) + " ";
    EXPECT_NE(help.find(line), std::string::npos) << "status " << status;
  }
}

}  // namespace
