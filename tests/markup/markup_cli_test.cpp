// kirna-markup as a program: the slot comes from the catalogue by the file's id, the rows
// to spare or over are always printed, and a refusal says where to cut.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The result of one run of the tool. An exit_code of -1 means the shell did not end normally,
// which keeps it apart from a refusal's 1.
struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

class MarkupCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files, which
    // TearDown deletes as a whole tree.
    dir_ = fs::temp_directory_path() / ("kirna_markup_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // An article of `rows` rows: a headline and one-line paragraphs, one @space when even.
  fs::path Article(const std::string& name, int rows) {
    std::string source = "# Headline\n";
    int made = 3;
    // The headline gives 3 rows and a paragraph 2, so the sum stays odd without this extra row: 60
    // is 3 + 1 + 28 * 2, 59 is 3 + 28 * 2. Fewer than 3 rows cannot be made.
    if (rows % 2 == 0) {
      source += "\n@space 1\n";
      ++made;
    }
    for (; made < rows; made += 2) source += "\nLine " + std::to_string(made) + ".\n";
    const fs::path path = dir_ / name;
    std::ofstream(path) << source;
    return path;
  }

  // Runs the tool through the shell with both streams sent to files, then reads them back. The
  // arguments go in unquoted, so callers put paths in single quotes themselves.
  ToolRun Markup(const std::string& arguments) {
    const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const int status = std::system((std::string(KIRNA_MARKUP_EXE) + " " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'")
                                       .c_str());
    auto read = [](const fs::path& p) {
      std::stringstream text;
      text << std::ifstream(p).rdbuf();
      return text.str();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
  }

  fs::path dir_;
};

// TXT_S3_14's slot in the catalogue is 9,440 bytes: 59 rows.
TEST_F(MarkupCli, TakesTheSlotFromTheCatalogueAndPrintsTheMargin) {
  struct Case {
    int rows;
    int exit_code;
    const char* summary;
  };
  for (const Case& c : {Case{59, 0, "TXT_S3_14: 59 rows made, slot holds 59, 0 rows to spare\n"},
                        Case{57, 0, "TXT_S3_14: 57 rows made, slot holds 59, 2 rows to spare\n"},
                        Case{60, 1, "TXT_S3_14: 60 rows made, slot holds 59, 1 row over\n"}}) {
    SCOPED_TRACE(c.rows);
    const ToolRun run = Markup("'" + Article("TXT_S3_14.txt", c.rows).string() + "' -o '" + (dir_ / "out.bin").string() + "'");
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.out, c.summary);
    // An article of 57 rows still writes 59 * 160 = 9,440 bytes, because the spare rows are
    // padded.
    if (c.exit_code == 0) EXPECT_EQ(fs::file_size(dir_ / "out.bin"), 9440u);
  }
}

TEST_F(MarkupCli, ARefusalNamesTheParagraphToShorten) {
  const fs::path path = dir_ / "TXT_S3_14.txt";
  std::ofstream(path) << "# Headline\n\nA paragraph long enough to wrap onto a second row of the measure, "
                         "which holds sixty-four columns.\n";
  // 320 bytes are 2 rows. The headline takes 3 and the paragraph 2 plus a blank one, which makes
  // 6. "measure," would end at column 65 of 64, so it wraps, and the last row holds the 5 words to
  // cut.
  const ToolRun run = Markup("'" + path.string() + "' --slot 320");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("6 rows made, slot holds 2: 4 rows too many"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(path.string() + ":3:1: shorten the paragraph at line 3 (\"A paragraph long enough to...\") "
                                         "by about 5 words ("),
            std::string::npos)
      << run.err;
  // One row is all that paragraph can give; the rest needs more than shortening.
  EXPECT_NE(run.err.find("3 more rows need a block cut or removed"), std::string::npos) << run.err;
}

TEST_F(MarkupCli, AFileNotNamedAfterAnArticleNeedsSlot) {
  const fs::path path = Article("draft.txt", 5);
  const ToolRun refused = Markup("'" + path.string() + "'");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("draft is not an article of the catalogue"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--slot BYTES"), std::string::npos) << refused.err;

  // 800 bytes are 5 rows: the headline's 3 and one paragraph's 2.
  const ToolRun given = Markup("'" + path.string() + "' --slot 800");
  EXPECT_EQ(given.exit_code, 0) << given.err;
  EXPECT_EQ(given.out, "draft: 5 rows made, slot holds 5, 0 rows to spare\n");
}

}  // namespace
