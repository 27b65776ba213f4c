/*
 * Composes the fixture song without a target size and compares the resulting bytes with
 * hand-worked values at fixed offsets: title and orders, sample headers, pattern cells, then
 * sample data. The tests on ModuleLayout read one shared layout through a byte reference and
 * differ only in the region they look at. The last test stops at the parser and looks at the cells
 * a placed track leaves in a pattern.
 */
#include <gtest/gtest.h>

#include "compose.h"
#include "fixture.h"
#include "song_parser.h"

namespace kirna::compose {
namespace {

// Words are stored high byte first. Sample lengths and loop fields count 16-bit words, so a value
// of 32 stands for 64 bytes.
int Word(const std::vector<uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

class ModuleLayout : public ::testing::Test {
 protected:
  // Declaration order matters here: the module is composed from the song, and b refers into the
  // module, so each must be initialised after the one it uses.
  Song song = ParseSong(testing::kFixtureSong, "fixture");
  ComposedModule module = ComposeModule(song, std::nullopt);
  const std::vector<uint8_t>& b = module.bytes;
};

TEST_F(ModuleLayout, HeaderHoldsTitleOrdersRestartAndSignature) {
  EXPECT_EQ(std::string(b.begin(), b.begin() + 7), "Fixture");
  // The title field is 20 bytes wide: 7 letters, then 13 zeros of padding.
  EXPECT_EQ(std::count(b.begin() + 7, b.begin() + 20, 0), 13);
  EXPECT_EQ(b[950], 4);    // song length
  EXPECT_EQ(b[951], 127);  // restart byte: the song ends
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 952, b.begin() + 957), (std::vector<uint8_t>{0, 2, 1, 2, 0}));
  EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "M.K.");
}

TEST_F(ModuleLayout, SizesAddUpFromHeaderPatternsAndSamples) {
  ASSERT_EQ(module.pattern_count, 3);
  size_t sample_bytes = 0;
  // The header of sample n starts at 20 + 30 * (n - 1) with its length at +22, doubled here to get
  // bytes. Empty slots add 0.
  for (int n = 1; n <= 31; ++n) sample_bytes += 2 * static_cast<size_t>(Word(b, 20 + 30 * (n - 1) + 22));
  EXPECT_EQ(b.size(), 1084 + 3 * 1024 + sample_bytes);
}

TEST_F(ModuleLayout, SampleHeadersDescribeLoopsAndOneShots) {
  // Sample 17 sits 16 headers of 30 bytes after sample 1, at offset 500.
  const size_t tone = 20, click = 20 + 30 * 16;
  EXPECT_EQ(std::string(b.begin() + tone, b.begin() + tone + 4), "tone");
  EXPECT_EQ(Word(b, tone + 22), 32);  // 64-byte body, no attack or decay in front
  EXPECT_EQ(b[tone + 25], 40);
  EXPECT_EQ(Word(b, tone + 26), 0);
  EXPECT_EQ(Word(b, tone + 28), 32);
  EXPECT_EQ(Word(b, click + 22), 50);
  EXPECT_EQ(b[click + 25], 64);
  EXPECT_EQ(Word(b, click + 28), 1);  // one-shot: a one-word idle loop
  EXPECT_EQ(Word(b, 20 + 30 * 1 + 22), 0);  // slot 2 is empty
}

TEST_F(ModuleLayout, CellsCarryPeriodSampleAndEffect) {
  auto cell = [&](int pattern, int row, int channel) {
    // A row is 4 channels of 4 bytes and a pattern 64 rows, hence 16 and 1024. Pattern 2, row 10,
    // channel 0 is at 1084 + 2048 + 160 = 3292.
    const size_t at = 1084 + static_cast<size_t>(pattern) * 1024 + static_cast<size_t>(row) * 16 + static_cast<size_t>(channel) * 4;
    return std::vector<uint8_t>(b.begin() + at, b.begin() + at + 4);
  };
  EXPECT_EQ(cell(0, 0, 0), (std::vector<uint8_t>{0x01, 0xAC, 0x10, 0x00}));  // C-2 = 428, sample 1
  // The sample number is split: 17 is 0x11, so its high digit shares the first byte with the
  // period and its low digit shares the third byte with the effect.
  EXPECT_EQ(cell(0, 0, 3), (std::vector<uint8_t>{0x10, 0xD6, 0x1C, 0x20}));  // C-3 = 214, sample 17, C20
  // A01*3 starts on row 1 and so fills rows 1 to 3; row 4 must be empty again.
  EXPECT_EQ(cell(0, 3, 3), (std::vector<uint8_t>{0x00, 0x00, 0x0A, 0x01}));  // repeated A01
  EXPECT_EQ(cell(0, 4, 3), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(cell(1, 0, 1), (std::vector<uint8_t>{0x02, 0x1A, 0x1F, 0x05}));  // G#1 = 538
  EXPECT_EQ(cell(2, 10, 0), (std::vector<uint8_t>{0x03, 0x58, 0x10, 0x00}));  // C-1 = 856
}

TEST_F(ModuleLayout, SampleDataFollowsThePatternsInSlotOrder) {
  const size_t data = 1084 + 3 * 1024;
  const auto& tone = module.samples.at(1).data;
  const auto& click = module.samples.at(17).data;
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), reinterpret_cast<const int8_t*>(b.data() + data)));
  EXPECT_TRUE(std::equal(click.begin(), click.end(), reinterpret_cast<const int8_t*>(b.data() + data + tone.size())));
  EXPECT_EQ(data + tone.size() + click.size(), b.size());
}

TEST(TrackPlacement, TracksAreTransposedAndPlacedAndRowsOverlayThem) {
  const Song song = ParseSong(R"(
title "T"
instrument 1 "a"
track line
  00: C-1 01 442
  02: B-2 01
pattern 0
  use 3 line +12 @8
  10: ... | ... | ... C01
order 0
)", "t");
  const auto& rows = song.patterns.at(0).rows;
  // Track row 0 lands on pattern row 8, and +12 raises C-1 (856) by an octave to 428. Channel 3 of
  // the song text is index 2.
  EXPECT_EQ(rows[8][2], (Cell{428, 1, 4, 0x42}));
  // Track row 2 lands on row 10, where the pattern's own C01 supplies the effect without wiping
  // the track's note.
  EXPECT_EQ(rows[10][2], (Cell{113, 1, 0xC, 0x01}));
  EXPECT_EQ(rows[0][2], Cell{});
}

}  // namespace
}  // namespace kirna::compose
