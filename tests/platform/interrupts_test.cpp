// Interrupt delivery, vectors and the timer's tick count.
#include <vector>

#include "platform/pic.h"
#include "platform/pit.h"
#include "support/machine_fixture.h"

namespace {

using platform::FarPtr;
using testing_support::MachineTest;

// Handlers here note their line in order or count ticks, and the tests compare those notes with
// what they raised. The fixture points two vectors at the recording handlers and opens just their
// lines. A test then raises requests through pc() and lets virtual time pass with Spend_us, so
// results do not depend on the real clock. The last test runs two machines of its own and compares
// the moments each one saw.
std::vector<int> order;
void OnIrq3() {
  order.push_back(3);
  // Ends the interrupt at the controller. Without this write the line stays in service and its
  // next request is held back.
  platform::OutPort(0x20, 0x20);
}
void OnIrq5() {
  order.push_back(5);
  platform::OutPort(0x20, 0x20);
}
int tick_hook_calls = 0;
void OnTick() { ++tick_hook_calls; }

class Interrupts : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The handlers are plain functions and can only reach globals, which outlive a test, so each
    // test has to start with them emptied.
    order.clear();
    tick_hook_calls = 0;
    platform::SetVector(0x0B, platform::HandlerAddress(OnIrq3));
    platform::SetVector(0x0D, platform::HandlerAddress(OnIrq5));
    // A set bit masks a line, so the value is FFh less 08h and 20h, which is D7h.
    platform::OutPort(0x21, 0xFF & ~((1 << 3) | (1 << 5)));  // only lines 3 and 5 open
  }
};

TEST_F(Interrupts, VectorSavedAndPutBackByValue) {
  const FarPtr before = platform::GetVector(0x1C);
  platform::SetVector(0x1C, platform::HandlerAddress(OnTick));
  EXPECT_NE(platform::GetVector(0x1C), before);
  EXPECT_EQ(pc().Peek32(0x1C * 4), platform::GetVector(0x1C).packed());  // 4 bytes a vector
  platform::SetVector(0x1C, before);
  EXPECT_EQ(platform::GetVector(0x1C), before);
}

TEST_F(Interrupts, HeldWhileFlagClearThenDeliveredByPriority) {
  platform::DisableInterrupts();
  pc().RaiseIrq(5);
  pc().RaiseIrq(3);
  pc().Spend_us(100);
  EXPECT_TRUE(order.empty());
  // No time is spent after this call, so the held requests must be delivered before it returns.
  platform::EnableInterrupts();
  EXPECT_EQ(order, (std::vector<int>{3, 5}));  // line 3 before line 5
}

TEST_F(Interrupts, MaskedLineWaitsForUnmask) {
  platform::OutPort(0x21, 0xFF);
  pc().RaiseIrq(5);
  pc().Spend_us(100);
  EXPECT_TRUE(order.empty());
  platform::OutPort(0x21, uint8_t(0xFF & ~(1 << 5)));
  EXPECT_EQ(order, (std::vector<int>{5}));
}

void NoEndOfInterrupt() { order.push_back(5); }

TEST_F(Interrupts, LineInServiceIsNotReenteredUntilEndOfInterrupt) {
  platform::SetVector(0x0D, platform::HandlerAddress(NoEndOfInterrupt));
  pc().RaiseIrq(5);
  pc().Spend_us(1);
  pc().RaiseIrq(5);
  pc().Spend_us(1);
  EXPECT_EQ(order.size(), 1u);
  // Ends the first interrupt by hand; the second request, pending since it was raised, is
  // delivered at once.
  platform::OutPort(0x20, 0x20);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Interrupts, TimerTicksCallTheHookAbout18TimesASecond) {
  platform::OutPort(0x21, 0xFE);  // the timer's line alone
  platform::SetVector(0x1C, platform::HandlerAddress(OnTick));
  const uint32_t before = pc().Peek32(0x46C);
  pc().Spend_us(1000000);
  EXPECT_EQ(tick_hook_calls, 18);  // 18.2 a second: the 19th comes at 1.044 s
  EXPECT_EQ(pc().Peek32(0x46C) - before, 18u);
}

TEST_F(Interrupts, TickCountRollsOverAtMidnight) {
  platform::PcConfig c;
  // Two ticks short of a day, so the second tick reaches kTicksPerDay and the count becomes 0.
  c.start_ticks = platform::Pit::kTicksPerDay - 2;
  Boot(c);
  // The extra microsecond puts the check just past the tick and not on its edge.
  pc().Spend_us(platform::Pit::TickTime_us(2) + 1);
  EXPECT_EQ(pc().Peek32(0x46C), 0u);
  EXPECT_EQ(pc().Peek8(0x470), 1);  // the midnight flag
  pc().Spend_us(platform::Pit::TickTime_us(1) + 1);
  EXPECT_EQ(pc().Peek32(0x46C), 1u);
}

TEST_F(Interrupts, BiosWaitLetsTheRequestedTimePass) {
  const uint64_t start = pc().now_us();
  platform::Regs r;
  r.ax = 0x8600;
  r.cx = 0x0001;  // 65,536 + 34,464 = 100,000 us
  r.dx = 0x86A0;
  platform::Int86(0x15, r);
  EXPECT_FALSE(r.carry);
  // The wait must never end early, and may overrun by less than 50 us.
  EXPECT_GE(pc().now_us() - start, 100000u);
  EXPECT_LT(pc().now_us() - start, 100000u + 50);
}

// A busy loop on the tick count sees each tick at the same virtual moment, and the host is
// paced at the same moments, whether each pass costs a microsecond or jumps to the next
// event; the jump only takes far fewer passes.
TEST(SpinPass, SeesWhatMicrosecondPassesSeeAtTheSameMoments) {
  struct PacedHost : testing_support::RecordingHost {
    void Pace(platform::Pc& pc) override { paced_at_us.push_back(pc.now_us()); }
    std::vector<uint64_t> paced_at_us;
  };
  struct Run {
    std::vector<uint64_t> tick_seen_at_us, paced_at_us;
    int retraces = 0;
    uint64_t passes = 0;
  };
  auto watch_ticks = [](bool jump) {
    PacedHost host;
    platform::Pc pc(platform::PcConfig{}, &host);
    Run run;
    // Segment times 16 plus offset gives the linear address that Peek32 takes.
    const uint32_t address = (uint32_t(platform::kBiosDataSegment) << 4) + platform::kTickCountOffset;
    uint32_t last = pc.Peek32(address);
    pc.Spend_us(333);  // off the pacing grid
    while (run.tick_seen_at_us.size() < 10) {
      if (jump) {
        pc.SpinPass();
      } else {
        pc.Spend_us(1);
      }
      ++run.passes;
      if (pc.Peek32(address) != last) {
        last = pc.Peek32(address);
        run.tick_seen_at_us.push_back(pc.now_us());
      }
    }
    // The host is local to the lambda, so its records are copied out before it is destroyed.
    run.paced_at_us = host.paced_at_us;
    run.retraces = host.retraces;
    return run;
  };
  const Run passes = watch_ticks(false), jumps = watch_ticks(true);
  EXPECT_EQ(jumps.tick_seen_at_us, passes.tick_seen_at_us);
  EXPECT_EQ(jumps.paced_at_us, passes.paced_at_us);
  EXPECT_EQ(jumps.retraces, passes.retraces);
  EXPECT_GT(passes.retraces, 0);
  // Ten ticks of about 54.9 ms take roughly 549,000 one-microsecond passes, so the jumping loop
  // must manage with fewer than about 5,490.
  EXPECT_LT(jumps.passes * 100, passes.passes);
}

}  // namespace
