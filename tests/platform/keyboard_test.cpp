// The keyboard port, the BIOS buffer and typematic repeat.
#include <vector>

#include "platform/keyboard.h"
#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

// Keys are pressed and released on the emulated keyboard, and the tests look at either end of
// their path. Some replace vector 09h with a handler that collects the raw bytes from port 60h in
// seen; the others leave the vector alone and read keys through Int 16h. Time has to be spent
// between key events for the bytes to arrive.
std::vector<uint8_t> seen;
void CollectKeyboardBytes() {
  seen.push_back(platform::InPort(0x60));
  platform::OutPort(0x20, 0x20);
}

class KeyboardTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    seen.clear();
  }
  // The function number goes in the high byte of ax: 0100h peeks, 0000h takes the key. The
  // registers come back whole because the zero flag tells whether a key was there.
  platform::Regs Bios(uint16_t ax) {
    platform::Regs r;
    r.ax = ax;
    platform::Int86(0x16, r);
    return r;
  }
};

TEST_F(KeyboardTest, MakeAndBreakReachPortSixtyGreyKeysWithPrefix) {
  platform::SetVector(0x09, platform::HandlerAddress(CollectKeyboardBytes));
  pc().keyboard().Press(0xE048);  // grey Up
  pc().Spend_us(10000);
  pc().keyboard().Release(0xE048);
  pc().Spend_us(10000);
  // A release sends the make code with bit 7 set, 48h becoming C8h, and the E0h prefix comes
  // before both.
  EXPECT_EQ(seen, (std::vector<uint8_t>{0xE0, 0x48, 0xE0, 0xC8}));
  EXPECT_EQ(platform::InPort(0x60), 0xC8);  // the last byte stays in the port
  EXPECT_EQ(platform::InPort(0x64) & 1, 0);
}

TEST_F(KeyboardTest, BiosBufferHoldsMakeCodesAndPeekDoesNotTake) {
  pc().keyboard().Press(0x1C);
  pc().Spend_us(5000);
  pc().keyboard().Release(0x1C);
  pc().Spend_us(5000);
  platform::Regs peek = Bios(0x0100);
  EXPECT_FALSE(peek.zero);
  // Scan code 1Ch in the high byte, the carriage return 0Dh in the low byte.
  EXPECT_EQ(peek.ax, 0x1C0D);
  EXPECT_EQ(Bios(0x0000).ax, 0x1C0D);
  EXPECT_TRUE(Bios(0x0100).zero);
}

TEST_F(KeyboardTest, KeyReadWaitsForTheNextKey) {
  pc().keyboard().Press(0x01);
  // No time is spent after the press, so the read itself must let the key arrive.
  const platform::Regs r = Bios(0x0000);
  EXPECT_EQ(r.ah(), 0x01);
}

TEST_F(KeyboardTest, HeldKeyRepeatsAfterTheTypematicDelay) {
  platform::SetVector(0x09, platform::HandlerAddress(CollectKeyboardBytes));
  pc().keyboard().Press(0x50);
  // Stops 1 ms short of the delay, when only the make code may have come.
  pc().Spend_us(platform::Keyboard::kTypematicDelay_us - 1000);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x50}));
  pc().Spend_us(1000 + 4 * platform::Keyboard::kTypematicPeriod_us);
  EXPECT_EQ(seen.size(), 6u);  // the make, then one at the delay and four more
  for (uint8_t b : seen) EXPECT_EQ(b, 0x50);
  pc().keyboard().Release(0x50);
  pc().Spend_us(platform::Keyboard::kTypematicDelay_us);
  EXPECT_EQ(seen.back(), 0xD0);
  EXPECT_EQ(seen.size(), 7u);  // nothing repeats after the release
}

TEST_F(KeyboardTest, BufferHoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < 20; ++i) {
    pc().keyboard().Press(0x1E);
    pc().Spend_us(3000);
    pc().keyboard().Release(0x1E);
    pc().Spend_us(3000);
  }
  // The BIOS ring has 16 slots and keeps one free, so that full and empty can be told apart.
  EXPECT_EQ(pc().keyboard().buffered_keys(), 15);
}

}  // namespace
