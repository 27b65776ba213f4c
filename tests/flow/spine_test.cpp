// The spine: the command-line test for "nosb", reads of the resource file, the
// missing-file exit.
#include <cstring>

#include "resources/catalogue.h"
#include "resources/resource_file.h"
#include "platform/dos.h"
#include "platform/vga.h"
#include "flow/run_loop.h"
#include "platform/keyboard.h"
#include "textui/article_viewer.h"
#include "support/machine_fixture.h"
#include "support/resource_fixture.h"

namespace {

using testing_support::MachineTest;

class CommandTail : public MachineTest {};

// The match needs n, o, s, b in lower case at the very start of the tail. "nosbx" counts because
// what follows the fourth byte plays no part, "nos" is one byte short, and in "sb nosb" the word
// stands too far along.
TEST_F(CommandTail, OnlyTheFourBytesBehindOneBlankCount) {
  struct Case {
    const char* tail;
    bool no_sound;
  };
  const Case cases[] = {
      {"nosb", true},   {"nosbx", true},  {"nosb extra", true}, {"NOSB", false}, {"Nosb", false},
      {" nosb", false},  // behind two blanks
      {"", false},       {"nos", false},    {"sb nosb", false},
  };
  for (const Case& c : cases) {
    platform::PcConfig config;
    config.command_tail = c.tail;
    // The tail has to be in the config before the boot, and each case boots again so that its own
    // tail is the one tested.
    Boot(config);
    EXPECT_EQ(kirna::CommandTailSaysNoSound(), c.no_sound) << '"' << c.tail << '"';
  }
}

// Each test gets its own temporary directory. The program finds a KIRNA.EXE if the test writes one
// there first; a test that writes none gets the missing-file exit.
class ResourceFileTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    kirna::SetUpProgram();
  }
  testing_support::TempDirectory dir_;
};

TEST_F(ResourceFileTest, ReadsAtAbsoluteOffsetsAndTheLastFontToTheEnd) {
  testing_support::WriteFile(dir_.path() / "KIRNA.EXE",
                             testing_support::PatternedResourceFile(kirna::kResourceFileSize));
  const platform::FarPtr dest{0, 0x3000};
  // The pattern byte depends on the absolute file offset, so the comparison below checks where the
  // read started as well as what it copied.
  kirna::ReadResource(kirna::res::FONT_SMALL.offset, 4096, dest);
  for (uint32_t i = 0; i < 4096; ++i)
    ASSERT_EQ(pc().At(0x3000, 0)[i], testing_support::PatternByte(kirna::res::FONT_SMALL.offset + i)) << i;
  EXPECT_EQ(pc().dos().open_files(), 0);  // every access closes the file again
}

TEST_F(ResourceFileTest, ShortFileGivesAShortReadAndTheRestStays) {
  // The file ends 1000 bytes into SCR_MAIN, so its last byte lies at offset cut - 1 and lands at
  // index 999 of the destination.
  const uint32_t cut = kirna::res::SCR_MAIN.offset + 1000;
  testing_support::WriteFile(dir_.path() / "KIRNA.EXE", testing_support::PatternedResourceFile(cut));
  // The fill marks bytes the read has not touched: index 1000 must still hold 0x5A afterwards,
  // although 4000 bytes were asked for.
  std::memset(pc().At(0x3000, 0), 0x5A, 4000);
  kirna::OpenAt(kirna::res::SCR_MAIN.offset);
  EXPECT_EQ(kirna::Read(platform::FarPtr{0, 0x3000}, 4000), 1000);
  kirna::Close();
  EXPECT_EQ(pc().At(0x3000, 0)[999], testing_support::PatternByte(cut - 1));
  EXPECT_EQ(pc().At(0x3000, 0)[1000], 0x5A);
}

TEST_F(ResourceFileTest, MissingFileEndsWithTheMessageAndCodeOne) {
  // The program's exit arrives here as a C++ exception, so OpenAt must not return to its caller.
  try {
    kirna::OpenAt(kirna::res::TXT_INTRO.offset);
    FAIL() << "the open came back";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  EXPECT_EQ(host_.console,
            "ERROR ── File \"KIRNA.EXE\" Not Found... Please run\n"
            " from the directory that it is currently in.");
  EXPECT_FALSE(pc().vga().graphics());
}

}  // namespace

namespace {

TEST_F(ResourceFileTest, ArticleViewerLeavesNoFileOpen) {
  testing_support::WriteFile(dir_.path() / "KIRNA.EXE",
                             testing_support::PatternedResourceFile(kirna::kResourceFileSize));
  for (int article = 0; article < 20; ++article) {  // more than DOS has handles
    // The key must be down before the call, because ViewArticle comes back once the viewer has
    // been left. The release afterwards makes the next round's press a new one.
    pc().keyboard().Press(0x01);  // Esc: the viewer leaves on its first pass
    kirna::ViewArticle(kirna::res::TXT_S3_14);
    pc().keyboard().Release(0x01);
    pc().Spend_us(100000);
    ASSERT_EQ(pc().dos().open_files(), 0) << "after article " << article;
  }
}

}  // namespace
