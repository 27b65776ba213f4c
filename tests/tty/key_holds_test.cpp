// Strokes become makes and breaks: a short hold, stretched by the terminal's repeats.
#include "host/tty/key_holds.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Action = KeyHolds::Action;
constexpr Action Make(uint16_t code) { return Action{false, code}; }
// The flag in front is true for a release and false for a press.
constexpr Action Break(uint16_t code) { return Action{true, code}; }

TEST(KeyHolds, TapIsReleasedAfterTheShortHold) {
  KeyHolds holds;
  std::vector<Action> out;
  holds.Stroke(0xE050, 1000, &out);
  EXPECT_EQ(out, std::vector<Action>{Make(0xE050)});
  out.clear();
  holds.Update(1000 + KeyHolds::kTapHold_us - 1, &out);
  EXPECT_TRUE(out.empty());
  holds.Update(1000 + KeyHolds::kTapHold_us, &out);
  EXPECT_EQ(out, std::vector<Action>{Break(0xE050)});
  out.clear();
  holds.Update(10'000'000, &out);
  EXPECT_TRUE(out.empty()) << "a key goes up once";
}

TEST(KeyHolds, RepeatsKeepTheKeyDownAndEachIsAMake) {
  KeyHolds holds;
  std::vector<Action> out;
  uint64_t t = 0;
  holds.Stroke(0xE050, t, &out);
  for (int i = 0; i < 10; ++i) {
    t += 40000;  // a terminal repeating at 25 a second
    // Update runs before the Stroke of the same moment, so a hold of 40 ms or less would put a
    // Break into the list. This covers the first hold as well as the repeat hold.
    holds.Update(t, &out);
    holds.Stroke(0xE050, t, &out);
  }
  // Eleven makes are the first stroke and its ten repeats, with no Break between them.
  EXPECT_EQ(out, std::vector<Action>(11, Make(0xE050)));
  out.clear();
  holds.Update(t + KeyHolds::kRepeatHold_us - 1, &out);
  EXPECT_TRUE(out.empty());
  holds.Update(t + KeyHolds::kRepeatHold_us, &out);
  EXPECT_EQ(out, std::vector<Action>{Break(0xE050)});
}

TEST(KeyHolds, AnotherKeyLetsTheHeldOneGoFirst) {
  KeyHolds holds;
  std::vector<Action> out;
  holds.Stroke(0x1C, 0, &out);
  holds.Stroke(0x01, 10000, &out);
  // Only 10 ms have passed, so it is the new stroke that ends the first hold, and the Break must
  // come before the new Make.
  EXPECT_EQ(out, (std::vector<Action>{Make(0x1C), Break(0x1C), Make(0x01)}));
  // The release time now belongs to the second key and counts from its own stroke.
  EXPECT_EQ(holds.release_at_us(), 10000 + KeyHolds::kTapHold_us);
}

}  // namespace
}  // namespace host
