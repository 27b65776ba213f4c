// Replays every module in the corpus folder (hostile inputs, crashes the fuzzer found)
// through the loader, the sequencer and the mixer as the fuzzer plays them; what a load
// takes must come back. Each file is a case of its own, named by the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "music_machine.h"
#include "support/play_module_once.h"

namespace kirna {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(KIRNA_MUSIC_CORPUS))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.' && e.path().extension() != ".md")
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// "short-layout-truncated.mod" runs as Corpus/Module.PlaysWithoutHarm/short_layout_truncated.
std::string CaseNameOf(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class Module : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(Module, PlaysWithoutHarm) {
  std::ifstream in(GetParam(), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(in.eof() || in.good()) << GetParam();
  testing::MusicMachine m;
  EXPECT_TRUE(testing_support::PlayModuleOnce(bytes.data(), bytes.size()).gave_back)
      << "DOS has less memory than before, or a file is still open";
}

INSTANTIATE_TEST_SUITE_P(Corpus, Module, ::testing::ValuesIn(CorpusFiles()), CaseNameOf);

TEST(Corpus, HasModules) { EXPECT_FALSE(CorpusFiles().empty()); }

}  // namespace
}  // namespace kirna
