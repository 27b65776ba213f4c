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
