/*
 * Composes small songs to requested byte sizes and checks where the extra bytes go. The targets
 * are set relative to NominalModuleBytes and LargestModuleBytes, so the tests hold no absolute
 * module size except one that is plainly too small. They cover exact sizes, loop periodicity,
 * refused targets and the split between two growing samples.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "compose.h"
#include "fixture.h"
#include "size_plan.h"
#include "song_parser.h"

namespace kirna::compose {
namespace {

// Parsed on first use and then shared by the tests, which is fine as long as it stays const.
const Song& Fixture() {
  static const Song song = ParseSong(testing::kFixtureSong, "fixture");
  return song;
}

TEST(SizePadding, ReachesEveryEvenTargetExactlyByGrowingTheLoopBody) {
  const int nominal = NominalModuleBytes(Fixture());
  for (const int extra : {0, 2, 30, 64, 1000, 40000}) {
    SCOPED_TRACE(extra);
    const ComposedModule module = ComposeModule(Fixture(), nominal + extra);
    EXPECT_EQ(static_cast<int>(module.bytes.size()), nominal + extra);
    const RenderedSample& tone = module.samples.at(1);
    // The click has no grow line, so the tone takes the whole difference: an extra of 30 gives a
    // loop of 94 bytes.
    EXPECT_EQ(tone.loop_length_bytes, 64 + extra);  // only sample 1 may grow
    EXPECT_EQ(module.samples.at(17).data.size(), 100u);
    // The added bytes are waveform, not silence: every stretch of the body swings fully.
    for (int from = tone.loop_start_bytes; from + 64 <= tone.loop_start_bytes + tone.loop_length_bytes; from += 64) {
      // A window of 64 bytes spans two 32-byte cycles, so a full wave must show both extremes.
      // Signed 8-bit data can differ by at most 255, and silence would give 0.
      const auto [low, high] = std::minmax_element(tone.data.begin() + from, tone.data.begin() + from + 64);
      EXPECT_GT(*high - *low, 200) << "at byte " << from;
    }
  }
}

TEST(SizePadding, KeepsLoopsOnWholeCyclesWhenTheStepAllows) {
  // 32-byte cycles: growth by 96 keeps the square wave exactly periodic over the loop.
  const ComposedModule module = ComposeModule(Fixture(), NominalModuleBytes(Fixture()) + 96);
  const RenderedSample& tone = module.samples.at(1);
  // Growth by 96 is three cycles, making the loop 160 bytes. Comparing each byte with the one 32
  // later stops at the last cycle, which has no successor inside the loop.
  for (int i = 0; i + 32 < tone.loop_length_bytes; ++i)
    ASSERT_EQ(tone.data[static_cast<size_t>(tone.loop_start_bytes + i)], tone.data[static_cast<size_t>(tone.loop_start_bytes + i + 32)]) << i;
}

TEST(SizePadding, RefusesSizesItCannotReach) {
  const int nominal = NominalModuleBytes(Fixture());
  // The targets that are too small or too large are even, so that parity cannot be the reason for
  // refusing them.
  const struct {
    int target;
    const char* reason;
  } cases[] = {
      {nominal - 2, "too small"},
      {1084, "too small"},
      {nominal + 1, "odd"},
      {LargestModuleBytes(Fixture()) + 2, "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    try {
      ComposeModule(Fixture(), c.target);
      ADD_FAILURE() << "accepted";
    } catch (const ComposeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The limit itself must be accepted; together with the refusal 2 bytes above it, this pins the
  // boundary.
  EXPECT_EQ(static_cast<int>(ComposeModule(Fixture(), LargestModuleBytes(Fixture())).bytes.size()), LargestModuleBytes(Fixture()));
}

TEST(SizePadding, SplitsByWeightAndFillsTheRemainderInFineSteps) {
  const Song song = ParseSong(R"(
title "W"
instrument 1 "a"
  loop yes
  attack 0
  decay 0
  length 64
  grow 3
instrument 2 "b"
  wave noise
  length 64
  grow 1
pattern 0
  C-2 01 | C-2 02
order 0
)", "w");
  const int nominal = NominalModuleBytes(song);
  // Weights 3 and 1 would ideally split 4002 into 3001.5 and 1000.5.
  const ComposedModule module = ComposeModule(song, nominal + 4002);
  EXPECT_EQ(static_cast<int>(module.bytes.size()), nominal + 4002);
  const int grown_a = module.samples.at(1).loop_length_bytes - 64;
  EXPECT_EQ(grown_a % 32, 0);  // sample 1 only grows by whole 32-byte cycles
  // Within 32 of 3000, the whole cycles are 2976 and 3008, and either passes. Sample 2 then makes
  // up the rest, 1026 or 994 bytes, so the total stays exact.
  EXPECT_NEAR(grown_a, 3000, 32);
  EXPECT_EQ(static_cast<int>(module.samples.at(2).data.size()) - 64, 4002 - grown_a);
}

}  // namespace
}  // namespace kirna::compose
