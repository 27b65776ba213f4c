// The kirna binary, run headless as a user or a test script would.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
