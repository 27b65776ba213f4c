// Keys become makes and breaks: a tap held for the shortest hold, a terminal's strokes
// held as long and stretched by its repeats.
#include "host/common/key_holds.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Action = KeyHolds::Action;
// The first field of an Action is true for a break and false for a make.
constexpr Action Make(uint16_t code) { return Action{false, code}; }
constexpr Action Break(uint16_t code) { return Action{true, code}; }

TEST(KeyHolds, TapIsReleasedAfterTheShortHold) {
  KeyHolds holds;
  std::vector<Action> out;
  // A stroke has no key-up of its own: the make goes out at once, and the break waits for an
  // Update at or after the release time. The two Updates below stand one microsecond before that
  // time and exactly on it.
  holds.Stroke(0xE050, 1000, &out);
  EXPECT_EQ(out, std::vector<Action>{Make(0xE050)});
  out.clear();
  holds.Update(1000 + KeyHolds::kShortestTap_us - 1, &out);
  EXPECT_TRUE(out.empty());
  holds.Update(1000 + KeyHolds::kShortestTap_us, &out);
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
    t += 30000;  // a terminal repeating at 33 a second
    // Update runs before each repeat, so a hold that had run out would put a Break into the list.
    // At 30 ms apart none does, and the first stroke plus ten repeats give 11 makes.
    holds.Update(t, &out);
    holds.Stroke(0xE050, t, &out);
  }
  EXPECT_EQ(out, std::vector<Action>(11, Make(0xE050)));
  out.clear();
  // After a repeat the hold is counted from the last stroke, here at 300,000 us, and lasts
  // kRepeatHold_us instead of the short tap.
  holds.Update(t + KeyHolds::kRepeatHold_us - 1, &out);
  EXPECT_TRUE(out.empty());
  holds.Update(t + KeyHolds::kRepeatHold_us, &out);
  EXPECT_EQ(out, std::vector<Action>{Break(0xE050)});
}

TEST(KeyHolds, AnotherKeyLetsTheHeldOneGoFirst) {
  KeyHolds holds;
  std::vector<Action> out;
  holds.Stroke(0x1C, 0, &out);
  // The first key's hold is still running at 10 ms. Its break is sent early, ahead of the new
  // make, so two strokes never overlap.
  holds.Stroke(0x01, 10000, &out);
  EXPECT_EQ(out, (std::vector<Action>{Make(0x1C), Break(0x1C), Make(0x01)}));
  EXPECT_EQ(holds.release_at_us(), 10000 + KeyHolds::kShortestTap_us);
}

TEST(KeyHolds, DownAndUpHoldAShortTapAndPassALongOneAtOnce) {
  // Both times count from the make at 1000. The break comes at the later of the key-up and the
  // shortest hold: with a hold of 40 ms, a key-up after 1 ms gives a break at 41,000 us.
  struct Case {
    const char* what;
    uint64_t up_after_us;
    uint64_t break_at_us;  // after the make at 1000
  };
  const Case cases[] = {
      {"a tap of 1 ms", 1000, KeyHolds::kShortestTap_us},
      {"a tap just short of the hold", KeyHolds::kShortestTap_us - 1, KeyHolds::kShortestTap_us},
      {"a press as long as the hold", KeyHolds::kShortestTap_us, KeyHolds::kShortestTap_us},
      {"a long press", 500000, 500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyHolds holds;
    std::vector<Action> out;
    holds.Down(0x39, 1000, &out);
    EXPECT_EQ(out, std::vector<Action>{Make(0x39)});
    out.clear();
    holds.Up(0x39, 1000 + c.up_after_us, &out);
    holds.Update(1000 + c.break_at_us - 1, &out);
    if (c.break_at_us > c.up_after_us) {
      EXPECT_TRUE(out.empty());
      EXPECT_EQ(holds.release_at_us(), 1000 + c.break_at_us);
    }
    // For the long presses Up has already sent the break and the list was not cleared, so one
    // single Break also proves that Update adds no second.
    holds.Update(1000 + c.break_at_us, &out);
    EXPECT_EQ(out, std::vector<Action>{Break(0x39)});
    // Zero means that no break is waiting.
    EXPECT_EQ(holds.release_at_us(), 0u);
  }
}

TEST(KeyHolds, AKeyDownAgainBeforeItsHeldBackBreakGoesUpFirst) {
  KeyHolds holds;
  std::vector<Action> out;
  holds.Down(0x1C, 0, &out);
  holds.Down(0x01, 5000, &out);   // another key down meanwhile changes nothing of the first
  holds.Up(0x1C, 10000, &out);    // held back to 40 ms
  holds.Down(0x1C, 20000, &out);  // typed again before that
  EXPECT_EQ(out, (std::vector<Action>{Make(0x1C), Make(0x01), Break(0x1C), Make(0x1C)}));
  out.clear();
  // The break held back for 40 ms must have been dropped when the key went down again; otherwise
  // it would come out here and release the new press.
  holds.Update(1'000'000, &out);
  EXPECT_TRUE(out.empty()) << "both keys are down until their Up";
}

}  // namespace
}  // namespace host
