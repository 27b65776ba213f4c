// A file written whole or not at all, whatever the name names: nothing yet, a file, a link
// to a file (the file is replaced, the link stays), a device (written to in place).
#include "host/common/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}

TEST(AtomicFile, ReplacesWhatTheNameNamesAndLeavesNoTemporary) {
  const fs::path dir = fs::temp_directory_path() / ("kirna-atomic-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  std::ofstream(dir / "old.txt") << "old";
  std::ofstream(dir / "real/target.txt") << "old";
  fs::create_symlink(dir / "real/target.txt", dir / "link.txt");
  struct Case {
    const char* what;
    fs::path name;
    fs::path holds;  // where the new bytes must be found
  };
  const Case cases[] = {
      {"a new file", dir / "new.txt", dir / "new.txt"},
      {"a file", dir / "old.txt", dir / "old.txt"},
      {"a link to a file", dir / "link.txt", dir / "real/target.txt"},
  };
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(host::WriteFileAtomically(c.name.string(), std::string("new"), &error)) << c.what << ": " << error;
    EXPECT_EQ(Read(c.holds), "new") << c.what;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt")) << "the link stays a link";
  std::string error;
  EXPECT_TRUE(host::WriteFileAtomically("/dev/null", std::string("new"), &error)) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/null")) << "a device is written to, not replaced";
  EXPECT_FALSE(host::WriteFileAtomically((dir / "no/such/folder.txt").string(), std::string("x"), &error));
  EXPECT_NE(error.find("cannot write " + (dir / "no/such/folder.txt").string() + ": "), std::string::npos) << error;
  // Dropped without Commit: the temporary goes, the file stays as it was.
  {
    host::AtomicFile f;
    ASSERT_TRUE(f.Open((dir / "old.txt").string()));
    ASSERT_TRUE(f.Write("half", 4));
  }
  EXPECT_EQ(Read(dir / "old.txt"), "new");
  for (const auto& e : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".partial."), std::string::npos) << e.path();
  fs::remove_all(dir);
}

}  // namespace
