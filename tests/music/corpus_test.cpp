// Replays every module in the corpus folder (hostile inputs, crashes the fuzzer found)
// through the loader, the sequencer and the mixer; what a load takes must come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "music_machine.h"

namespace kirna {
namespace {

TEST(Corpus, EveryModulePlaysWithoutHarm) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(KIRNA_MUSIC_CORPUS))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.' && e.path().extension() != ".md")
      files.push_back(e.path());
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testing::MusicMachine m;
    const uint16_t freeBefore = m.LargestFree();
    m.WriteFile("CASE.MOD", bytes);
    moduleOffset = 0;
    LoadModule("CASE.MOD");
    if (loadError == 0) {
      mixRate = 16000;
      InitPlayer();
      InitMixer();
      uint8_t out[1024];
      for (int i = 0; i < 64; ++i) GetSamples(out, sizeof out);
    }
    FreeModule();
    EXPECT_EQ(m.LargestFree(), freeBefore) << path.filename();
    EXPECT_EQ(m.pc->dos().open_files(), 0) << path.filename();
  }
}

}  // namespace
}  // namespace kirna
