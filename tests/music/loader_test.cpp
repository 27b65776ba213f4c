// The module loader through DOS: layouts, restart byte, pattern count, sample blocks,
// refusals, failures part-way and what FreeModule gives back.
#include <gtest/gtest.h>

#include <cstring>

#include "module_builder.h"
#include "music/module.h"
#include "music_machine.h"
#include "support/case_name.h"
#include "platform/dos.h"

namespace kirna {
namespace {

using testing::ModuleBuilder;
using testing::MusicMachine;

// Modules lie behind a program part, as in the resource file.
constexpr uint32_t kAt = 46064;
constexpr const char* kFile = "KIRNA.EXE";

// Writes the module into the file at the offset and loads it from there. The offset goes to
// LoadModule through the global moduleOffset, so it must be set before the call; results come back
// in ModuleData and loadError. The caller checks loadError and calls FreeModule.
void Load(MusicMachine& m, const ModuleBuilder& b, uint32_t offset = kAt) {
  m.WriteFile(kFile, b.Build(), offset);
  moduleOffset = offset;
  LoadModule(kFile);
}

// Size in paragraphs of the DOS block at `block`, from its memory control block.
uint16_t BlockParagraphs(MusicMachine& m, const uint8_t* block) {
  return m.pc->dos().BlockParagraphs(SegmentOf(block));
}

// Two patterns played in three positions, with one marked cell at the very start of the first and
// one at the very end of the second. The samples are filled with different bytes, so data read
// from the wrong place shows. Lengths and repeats are given in words: 16 here is 32 bytes once
// loaded.
ModuleBuilder TwoSampleModule() {
  ModuleBuilder b;
  b.songLength = 3;
  b.orders[0] = 0;
  b.orders[1] = 1;
  b.orders[2] = 0;
  b.SetCell(0, 0, 0, 1, 428);
  b.SetCell(1, 63, 3, 2, 214, 0xC, 0x20);
  b.samples[0] = {16, 40, 2, 4, std::vector<uint8_t>(32, 0x11)};
  b.samples[1] = {10, 64, 0, 0, std::vector<uint8_t>(20, 0x22)};
  return b;
}

// A signature, the layout it must select, and a name for the case, since signatures such as "M!K!"
// cannot serve as test names.
struct LayoutCase {
  const char* signature;  // four bytes at offset 1080
  bool longLayout;
  const char* name;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, SignatureSelectsTheLayout) {
  MusicMachine m;
  ModuleBuilder b = TwoSampleModule();
  b.signature = GetParam().signature;
  b.samples[20] = {8, 33, 0, 0, std::vector<uint8_t>(16, 0x33)};  // only the long layout has it
  std::vector<uint8_t> bytes = b.Build();
  // The short layout's header ends at 600, so offset 1080 falls into pattern 0, at its row 30.
  // Writing the signature there puts it where the loader looks without touching the cells checked
  // below.
  if (!GetParam().longLayout) std::memcpy(bytes.data() + 1080, GetParam().signature, 4);
  m.WriteFile(kFile, bytes, kAt);
  moduleOffset = kAt;
  LoadModule(kFile);

  ASSERT_EQ(loadError, 0);
  EXPECT_EQ(ModuleData.songLength, 3);
  EXPECT_EQ(ModuleData.orders[1], 1);
  EXPECT_EQ(ModuleData.patterns[2] >> 4, 1) << "cell 0 of pattern 0 names sample 1";
  // A pattern is 1,024 bytes, a row 16 and a cell 4. 1024 + 63 * 16 + 12 + 3 = 2047 is the last
  // byte of the second pattern.
  EXPECT_EQ(ModuleData.patterns[1024 + 63 * 16 + 12 + 3], 0x20) << "pattern 1's last cell";
  ASSERT_NE(ModuleData.sampleData[1], nullptr);
  EXPECT_EQ(ModuleData.sampleData[1][19], 0x22);
  EXPECT_EQ(ModuleData.sampleLength[0], 32);
  // The file's 2 and 4 words have become 4 and 8 bytes.
  EXPECT_EQ(ModuleData.repeatStart[0], 4);
  EXPECT_EQ(ModuleData.repeatLength[0], 8);
  if (GetParam().longLayout) {
    EXPECT_EQ(ModuleData.sampleLength[20], 16);
    EXPECT_EQ(ModuleData.sampleVolume[20], 33);
  } else {
    // The short layout has 15 samples, so those from index 15 on must be empty, not filled from
    // whatever bytes follow.
    for (int n = 15; n < kSampleCount; ++n) {
      EXPECT_EQ(ModuleData.sampleLength[n], 0) << n + 1;
      EXPECT_EQ(ModuleData.sampleVolume[n], 0) << n + 1;
      EXPECT_EQ(ModuleData.sampleData[n], nullptr) << n + 1;
    }
  }
  FreeModule();
}

INSTANTIATE_TEST_SUITE_P(Signatures, LayoutTest,
                         ::testing::Values(LayoutCase{"M.K.", true, "MDotKDot"}, LayoutCase{"FLT4", true, "FLT4"},
                                           LayoutCase{"\0\0\0\0", false, "Zeros"},
                                           LayoutCase{"M!K!", false, "MBangKBang"}, LayoutCase{"FLT8", false, "FLT8"}),
                         testing_support::CaseName());

TEST(Loader, ShortLayoutSeeksWithA32BitSum) {
  // 600 added to an offset just below 64 KiB carries into the high word.
  MusicMachine m;
  ModuleBuilder b = TwoSampleModule();
  b.signature = "";
  // 0xFFF0 + 600 is 0x10248. A sum kept in 16 bits would seek to 0x0248 and read the wrong bytes.
  Load(m, b, 0xFFF0);
  ASSERT_EQ(loadError, 0);
  EXPECT_EQ(ModuleData.patterns[2] >> 4, 1);
  EXPECT_EQ(ModuleData.sampleData[0][0], 0x11);
  FreeModule();
}

TEST(Loader, RestartByte) {
  struct Case {
    uint8_t songLength, restartByte, restartPos;
  };
  // A restart byte below the song length is kept, anything else becomes 127: with length 5, 4
  // stays 4 and 5 gives 127. With length 0 even 0 is out of range.
  const Case cases[] = {{5, 127, 127}, {5, 5, 127}, {5, 6, 127}, {5, 4, 4},     {5, 0, 0},
                        {128, 127, 127}, {128, 128, 127}, {128, 255, 127}, {0, 0, 127}};
  MusicMachine m;
  for (const Case& c : cases) {
    ModuleBuilder b;
    b.songLength = c.songLength;
    b.restartByte = c.restartByte;
    Load(m, b);
    ASSERT_EQ(loadError, 0);
    EXPECT_EQ(ModuleData.restartPos, c.restartPos) << int(c.songLength) << "/" << int(c.restartByte);
    // All cases share one machine, so each module is given back before the next load.
    FreeModule();
  }
}

TEST(Loader, PatternCountComesFromTheWholeOrderList) {
  MusicMachine m;
  ModuleBuilder b = TwoSampleModule();
  b.songLength = 1;
  b.orders[100] = 5;  // beyond the song, still sizes the block
  b.SetCell(5, 0, 0, 0, 0, 0xF, 0x7D);
  Load(m, b);
  ASSERT_EQ(loadError, 0);
  // The highest entry among all 128 orders is 5, which makes 6 patterns of 1,024 bytes, 64
  // paragraphs each. Counting the song's single position would take pattern data for samples.
  EXPECT_EQ(BlockParagraphs(m, ModuleData.patterns), 6 * 64);
  EXPECT_EQ(ModuleData.patterns[5 * 1024 + 3], 0x7D);
  EXPECT_EQ(ModuleData.sampleData[0][0], 0x11) << "sample data follows all six patterns";
  FreeModule();
}

TEST(Loader, SampleBlocksAndSkippedSamples) {
  MusicMachine m;
  ModuleBuilder b;
  b.samples[0] = {0, 64, 0, 0, {}};                          // no block, no bytes
  b.samples[1] = {7, 64, 0, 0, std::vector<uint8_t>(14, 0x44)};  // too short: skipped
  b.samples[2] = {8, 64, 0, 0, std::vector<uint8_t>(16, 0x55)};  // 16 bytes: 2 paragraphs
  b.samples[3] = {32767, 64, 0, 0, std::vector<uint8_t>(65534, 0x66)};
  Load(m, b);
  ASSERT_EQ(loadError, 0);
  EXPECT_EQ(ModuleData.sampleData[0], nullptr);
  EXPECT_EQ(ModuleData.sampleData[1], nullptr);
  // A skipped sample keeps its length in the record although its data pointer is null, so the
  // length alone does not tell whether there is data.
  EXPECT_EQ(ModuleData.sampleLength[1], 14);
  ASSERT_NE(ModuleData.sampleData[2], nullptr);
  EXPECT_EQ(ModuleData.sampleData[2][0], 0x55) << "read from right after the skipped 14 bytes";
  EXPECT_EQ(ModuleData.sampleData[2][15], 0x55);
  // The block is the length divided by 16, plus one: 16 bytes take 2 paragraphs, and 65,534 bytes
  // take 4,095 + 1 = 4,096.
  EXPECT_EQ(BlockParagraphs(m, ModuleData.sampleData[2]), 2);
  EXPECT_EQ(ModuleData.sampleLength[3], 65534);
  EXPECT_EQ(BlockParagraphs(m, ModuleData.sampleData[3]), 4096);
  EXPECT_EQ(ModuleData.sampleData[3][65533], 0x66);
  FreeModule();
}

TEST(Loader, RefusesWhatDoesNotFitAndAllocatesNothing) {
  struct Case {
    const char* what;
    int highestPattern;
    uint16_t lengthWords;
    uint16_t loadError;
  };
  // The limits are those of a 16-bit byte count. Pattern 62 means 63 * 1,024 = 64,512 bytes, which
  // fits; pattern 63 means 65,536, which does not. 32,768 words are 65,536 bytes as well.
  const Case cases[] = {{"62 patterns is the most", 62, 8, 0},
                        {"pattern 63 needs a read over 64 KiB", 63, 8, 1},
                        {"pattern 255", 255, 8, 1},
                        {"a sample of 32,768 words", 0, 32768, 1},
                        {"a sample of 65,535 words", 0, 65535, 1}};
  for (const Case& c : cases) {
    MusicMachine m;
    const uint16_t freeBefore = m.LargestFree();
    ModuleBuilder b;
    b.orders[127] = uint8_t(c.highestPattern);
    b.samples[30] = {c.lengthWords, 64, 0, 0, {}};
    if (c.lengthWords >= 32768) b.samples[30].lengthWords = 8;  // keep the file small
    std::vector<uint8_t> bytes = b.Build();
    // Writes the real length into the last sample's header: 20 bytes of title, 30 headers of 30
    // bytes, then the length at offset 22, high byte first.
    bytes[20 + 30 * 30 + 22] = uint8_t(c.lengthWords >> 8);
    bytes[20 + 30 * 30 + 23] = uint8_t(c.lengthWords);
    m.WriteFile(kFile, bytes, kAt);
    moduleOffset = kAt;
    LoadModule(kFile);
    EXPECT_EQ(loadError, c.loadError) << c.what;
    if (c.loadError) {
      EXPECT_EQ(ModuleData.patterns, nullptr) << c.what;
      // Checked before FreeModule, so it shows that the refusal came before any allocation and not
      // that a cleanup followed.
      EXPECT_EQ(m.LargestFree(), freeBefore) << c.what;
    }
    FreeModule();
    EXPECT_EQ(m.LargestFree(), freeBefore) << c.what;
    EXPECT_EQ(m.pc->dos().open_files(), 0) << c.what;
  }
}

TEST(Loader, OpenFailureLeavesEverythingEmpty) {
  MusicMachine m;
  // Left over as if from an earlier module, to show that a load clears the record even when the
  // file cannot be opened.
  ModuleData.songLength = 9;  // stale
  moduleOffset = 0;
  LoadModule("MISSING.EXE");
  EXPECT_EQ(loadError, 1);
  const ModuleRecord empty{};
  // Compares the whole record byte by byte, so a field added later is covered too.
  EXPECT_EQ(std::memcmp(&ModuleData, &empty, sizeof empty), 0);
}

TEST(Loader, AllocationFailurePartWayIsFreedExactly) {
  MusicMachine m;
  ModuleBuilder b;
  for (int n = 0; n < 6; ++n) b.samples[n] = {2048, 64, 0, 0, std::vector<uint8_t>(4096, uint8_t(n))};
  m.WriteFile(kFile, b.Build(), kAt);
  moduleOffset = kAt;

  // Leave room for the pattern block (64 paragraphs + its control block) and three
  // samples of 257 paragraphs + 1 each; the fourth sample's allocation fails.
  const uint16_t room = 65 + 3 * 258 + 100;
  platform::Dos& dos = m.pc->dos();
  uint16_t filler = 0, largest = 0;
  // The filler takes all but 939 paragraphs; the 1 is for the control block of what remains. The
  // patterns and three samples use 65 + 774 = 839, and the last 100 are too few for a fourth
  // sample.
  ASSERT_EQ(dos.Allocate(uint16_t(m.LargestFree() - room - 1), &filler, &largest), 0);
  const uint16_t freeBefore = m.LargestFree();

  LoadModule(kFile);
  EXPECT_EQ(loadError, 1);
  // A failure part-way leaves what was already loaded in the record, so FreeModule must be called
  // after a failed load too.
  EXPECT_NE(ModuleData.patterns, nullptr);
  for (int n = 0; n < 3; ++n) EXPECT_NE(ModuleData.sampleData[n], nullptr) << n + 1;
  for (int n = 3; n < 6; ++n) EXPECT_EQ(ModuleData.sampleData[n], nullptr) << n + 1;
  // The file is closed on the failing path as well, without waiting for FreeModule.
  EXPECT_EQ(m.pc->dos().open_files(), 0);
  FreeModule();
  EXPECT_EQ(m.LargestFree(), freeBefore);
  EXPECT_EQ(ModuleData.patterns, nullptr);
  EXPECT_EQ(dos.Free(filler), 0);
}

TEST(Loader, ShortReadsAreNotErrorsAndReadAsZeros) {
  MusicMachine m;
  ModuleBuilder b = TwoSampleModule();
  std::vector<uint8_t> bytes = b.Build();
  bytes.resize(bytes.size() - 10);  // the last sample loses its last 10 bytes
  m.WriteFile(kFile, bytes, kAt);
  // A previous module's bytes must not show through.
  moduleOffset = kAt;
  LoadModule(kFile);
  ASSERT_EQ(loadError, 0);
  // The second sample has 20 bytes and the file ends after 10 of them, so index 9 is the last one
  // read and 10 to 19 must be zero.
  EXPECT_EQ(ModuleData.sampleData[1][9], 0x22);
  EXPECT_EQ(ModuleData.sampleData[1][10], 0);
  EXPECT_EQ(ModuleData.sampleData[1][19], 0);
  FreeModule();
}

TEST(Loader, FreeModuleFreesWhatLoadTook) {
  MusicMachine m;
  const uint16_t freeBefore = m.LargestFree();
  Load(m, TwoSampleModule());
  ASSERT_EQ(loadError, 0);
  // Shows that the load did take memory; without that the comparison after FreeModule would prove
  // nothing.
  EXPECT_LT(m.LargestFree(), freeBefore);
  FreeModule();
  EXPECT_EQ(m.LargestFree(), freeBefore);
  FreeModule();  // safe on an empty module
  EXPECT_EQ(m.LargestFree(), freeBefore);
}

}  // namespace
}  // namespace kirna
