// Palette fades and the timed waits: what the DAC shows at each level, the order of waits
// and writes, and the 16-tick pause across a tick boundary and across midnight.
#include <vector>

#include "platform/pit.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/fader.h"

namespace {

using kirna::FadeLevel;
using kirna::Palette;
using kirna::TargetPalette;
using testing_support::ScreenTest;

// Component v at byte v: entries 0..20 hold 0..62 and entry 21 holds 63.
Palette Ramp() {
  Palette p{};
  for (int i = 0; i < 768; ++i) p[i] = uint8_t(i < 64 ? i : 0);
  return p;
}

class Fader : public ScreenTest {};

TEST_F(Fader, EachComponentFirstShowsAtTheSmallestLevelThatCarriesIt) {
  TargetPalette = Ramp();
  std::vector<int> first_level(64, -1);
  for (int level = 0; level <= 63; ++level) {
    FadeLevel = int16_t(level);
    kirna::WaitMicros = 1;
    kirna::FadeInStep();
    EXPECT_EQ(FadeLevel, level + 1);
    for (int v = 0; v < 64; ++v) {
      const int shown = pc().vga().dac()[v];
      if (level <= 1) {
        EXPECT_EQ(shown, 0) << "v " << v << " level " << level;
      }
      if (shown != 0 && first_level[v] < 0) first_level[v] = level;
    }
  }
  for (int v = 0; v < 64; ++v) {
    // The smallest level with v * level >= 64; 0 and 1 never show.
    const int expected = v < 2 ? -1 : (64 + v - 1) / v;
    EXPECT_EQ(first_level[v], expected) << "component " << v;
  }
  struct Case {
    int v, first;
  } const cases[] = {{63, 2}, {42, 2}, {32, 2}, {31, 3}, {2, 32}, {1, -1}};
  for (const Case& c : cases) EXPECT_EQ(first_level[c.v], c.first) << "component " << c.v;
}

TEST_F(Fader, FadeInTextWaitsBeforeEveryWriteAndStopsOneStepBelowTheTarget) {
  Palette startup{};
  const uint8_t entries[][3] = {{63, 63, 63}, {42, 42, 42}, {0, 0, 0}, {1, 2, 40}};
  for (int e = 0; e < 4; ++e)
    for (int c = 0; c < 3; ++c) startup[e * 3 + c] = entries[e][c];
  kirna::StartupPalette = startup;
  kirna::SetBlackPalette();
  // At the n-th wait (from 1) the steps done are (n - 1) / 2, so the DAC shows the level
  // before the last one written, or black before the first.
  std::vector<uint32_t> waits;
  std::vector<int> shown_63;
  OnEveryWait([&](platform::Pc& pc, uint32_t wait_us) {
    waits.push_back(wait_us);
    shown_63.push_back(pc.vga().dac()[0]);
  });
  kirna::FadeInText();
  ASSERT_EQ(waits.size(), 129u);
  for (size_t n = 1; n <= waits.size(); ++n) {
    EXPECT_EQ(waits[n - 1], 3000u) << "wait " << n;
    const int steps_done = int(n - 1) / 2;
    EXPECT_EQ(shown_63[n - 1], steps_done == 0 ? 0 : (63 * (steps_done - 1)) >> 6) << "wait " << n;
  }
  EXPECT_EQ(FadeLevel, 64);
  const uint8_t expected[][3] = {{62, 62, 62}, {41, 41, 41}, {0, 0, 0}, {0, 1, 39}};
  for (int e = 0; e < 4; ++e)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(pc().vga().dac()[e * 3 + c], expected[e][c]) << "entry " << e;
  EXPECT_EQ(TargetPalette, startup);
}

TEST_F(Fader, FadeOutShowsLevels63To0OfTheTargetWithTheWaitInForce) {
  for (uint32_t wait_us : {3000u, 1u}) {
    SCOPED_TRACE(wait_us);
    Boot(platform::PcConfig{});
    // The start-up palette is the text colours; the target holds a picture's own.
    TargetPalette = Ramp();
    FadeLevel = 63;
    kirna::WaitMicros = 1;
    kirna::FadeInStep();  // full brightness, as a fade-in leaves it
    std::vector<uint32_t> waits;
    std::vector<int> shown_63;
    OnEveryWait([&](platform::Pc& pc, uint32_t w) {
      waits.push_back(w);
      shown_63.push_back(pc.vga().dac()[63]);
    });
    kirna::WaitMicros = wait_us;
    kirna::FadeOut();
    ASSERT_EQ(waits.size(), 64u);
    for (size_t k = 0; k < waits.size(); ++k) {
      EXPECT_EQ(waits[k], wait_us);
      // Before step k (from 0) the DAC shows level 64 - k, the first one twice.
      const int level = k == 0 ? 63 : 64 - int(k);
      EXPECT_EQ(shown_63[k], (63 * level) >> 6) << "before step " << k;
    }
    EXPECT_EQ(FadeLevel, -1);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(pc().vga().dac()[i], 0) << i;
  }
}

// PauseTicks: 16 counts of the BIOS tick, that is 15 to 16 tick periods depending on where
// in a period it starts, also when the count starts again from 0 at midnight.
struct PauseCase {
  const char* name;
  uint32_t start_ticks;
  int64_t from_tick_us;  // where in the tick period the pause starts, from tick 3
  double min_periods, max_periods;
};

class PauseTicksTest : public ScreenTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTicksTest, LastsSixteenCounts) {
  const PauseCase& c = GetParam();
  platform::PcConfig config;
  config.start_ticks = c.start_ticks;
  Boot(config);
  pc().Spend_us(platform::Pit::TickTime_us(3) + c.from_tick_us - pc().now_us());
  const uint64_t start_us = pc().now_us();
  kirna::PauseTicks();
  const double period_us = double(platform::Pit::kDivisor) * 1e6 / double(platform::Pit::kInputClock_hz);
  const double periods = double(pc().now_us() - start_us) / period_us;
  EXPECT_GE(periods, c.min_periods);
  EXPECT_LE(periods, c.max_periods);
}

INSTANTIATE_TEST_SUITE_P(
    Fader, PauseTicksTest,
    ::testing::Values(PauseCase{"JustBeforeATick", 100, -30, 15.0, 15.01},
                      PauseCase{"JustAfterATick", 100, 30, 15.99, 16.0},
                      PauseCase{"AcrossMidnight", 0x1800B0 - 8, 30, 15.99, 16.0},
                      PauseCase{"FromTheLastTickOfTheDay", 0x1800AF - 3, -30, 15.0, 15.01},
                      PauseCase{"EndingOnMidnight", 0x1800B0 - 19, 30, 15.99, 16.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
