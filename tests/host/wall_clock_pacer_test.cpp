// The wall-clock pacer: a sleep only once virtual time is more than the lead ahead, as
// long as the whole lead, and a fresh start instead of a race after a long lag.
#include "host/common/wall_clock_pacer.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(WallClockPacer, SleepsTheLeadOncePastItAndStartsAgainAfterALag) {
  struct Step {
    uint64_t virtual_us;
    int64_t real_us;
    int64_t sleep_us;
  };
  // The clock starts at virtual 5,000,000 = real 1,000.
  const Step steps[] = {
      {5'000'000, 1'000, 0},
      {5'008'000, 1'000, 0},       // exactly the lead: run on
      {5'008'001, 1'000, 8'001},   // past it: sleep all of it
      {5'020'000, 21'000, 0},      // in step
      {5'020'000, 121'000, 0},     // 100 ms behind: still the same clock
      {5'020'000, 121'002, 0},     // further: starts again from here
      {5'029'000, 121'002, 9'000}, // so 9 ms ahead of that is a sleep of 9 ms, not a race
  };
  WallClockPacer pacer;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "virtual " << s.virtual_us << " real " << s.real_us);
    EXPECT_EQ(pacer.SleepFor_us(s.virtual_us, s.real_us), s.sleep_us);
  }
}

// Frames changing keep the 8 ms lead; 300 ms without a change let it grow to 40 ms, and
// the next change brings it back.
TEST(WallClockPacer, AStillScreenAllowsTheLongerLead) {
  WallClockPacer pacer;
  EXPECT_EQ(pacer.SleepFor_us(1'000'000, 200'000), 0);        // starts the clock
  EXPECT_EQ(pacer.SleepFor_us(1'020'000, 200'000), 20'000);   // the first 300 ms count as changing
  EXPECT_FALSE(pacer.ScreenStill(300'000));
  EXPECT_TRUE(pacer.ScreenStill(300'001));
  EXPECT_EQ(pacer.SleepFor_us(1'420'000, 600'000), 0);        // still: 20 ms ahead is within the lead
  EXPECT_EQ(pacer.SleepFor_us(1'441'000, 600'000), 41'000);   // past 40 ms: all of it
  pacer.ScreenChanged(600'000);
  EXPECT_EQ(pacer.SleepFor_us(1'420'000, 600'000), 20'000);   // changing again: 8 ms
}

TEST(WallClockPacer, RestartMakesTheGivenMomentsOne) {
  WallClockPacer pacer;
  EXPECT_EQ(pacer.Ahead_us(1000, 50), 0);
  EXPECT_EQ(pacer.Ahead_us(31000, 50), 30000);
  pacer.Restart(31000, 50);  // the sound card paced meanwhile
  EXPECT_EQ(pacer.Ahead_us(31000, 50), 0);
  EXPECT_EQ(pacer.Ahead_us(36000, 1050), 4000);
}

}  // namespace
}  // namespace host
