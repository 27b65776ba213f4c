// The kirna binary, run headless as a user or a test script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/catalogue.h"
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

TEST(HeadlessRun, MissingResourceFileEndsWithItsMessageAndCodeOne) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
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
  WriteText("s.txt", "wait 100\nshot early\nwait 1500\nshot picture\n");
  const KirnaRun r = RunKirna(dir, "--headless --script s.txt --out . nosb");
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("script ended before the program"), std::string::npos);
  std::stringstream early, picture;
  early << std::ifstream("early.txt").rdbuf();
  picture << std::ifstream("picture.txt").rdbuf();
  EXPECT_EQ(picture.str(), "graphics 640x480\n");  // the first intro picture
  const std::string early_text = early.str();
  EXPECT_EQ(std::count(early_text.begin(), early_text.end(), '\n'), 1);
  EXPECT_TRUE(std::ifstream("picture.png").good());
  EXPECT_TRUE(std::ifstream("picture.json").good());
}

TEST(HeadlessRun, BadScriptLineStopsBeforeAnythingRuns) {
  KirnaDirectory dir(KirnaDirectory::Contents::kNothing);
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
  WriteText("tour.txt", "wait 100\nshot tour\n");
  EXPECT_EQ(RunKirna(dir, "--headless --script tour.txt --out shots nosb").status, 124);
  EXPECT_TRUE(std::filesystem::exists("shots/tour.txt"));
}

}  // namespace
