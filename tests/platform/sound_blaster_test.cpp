// The DSP as a program drives it through the ports: the interrupt request stays latched
// until base+0Eh is read, and the speaker decides whether the host hears the bytes.
#include <vector>

#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

constexpr uint16_t kBase = 0x220;
constexpr uint32_t kBuffer = 0x30000;  // physical, page 3, offset 0
constexpr uint16_t kBlockBytes = 100;

int interrupts = 0;
bool acknowledge = true;

void Dsp(uint8_t value) { platform::OutPort(kBase + 0x0C, value); }

void StartBlock() {
  Dsp(0x14);
  // The DSP takes the length less one, low byte first: 99 goes out as 63h, 00h.
  Dsp(uint8_t(kBlockBytes - 1));
  Dsp(uint8_t((kBlockBytes - 1) >> 8));
}

void OnBlockEnd() {
  ++interrupts;
  if (acknowledge) platform::InPort(kBase + 0x0E);
  StartBlock();
  platform::OutPort(0x20, 0x20);
}

class SoundBlasterPorts : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    interrupts = 0;
    // acknowledge is not reset here, so a test must set it before its first block.
    platform::SetVector(0x0D, platform::HandlerAddress(OnBlockEnd));
    platform::OutPort(0x21, uint8_t(0xFF & ~(1 << 5)));
    // Channel 1, auto-initialised, memory to card, over a buffer of 1..100.
    for (int i = 0; i < kBlockBytes; ++i) pc().Linear(kBuffer)[i] = uint8_t(i + 1);
    // Masks channel 1 while its registers change; the write of 01h to the same port further down
    // opens it again.
    platform::OutPort(0x0A, 0x05);
    // Resets the byte flip-flop, so that the address and count writes that follow begin with their
    // low byte.
    platform::OutPort(0x0C, 0);
    platform::OutPort(0x02, 0);
    platform::OutPort(0x02, 0);
    platform::OutPort(0x83, uint8_t(kBuffer >> 16));
    platform::OutPort(0x03, uint8_t(kBlockBytes - 1));
    platform::OutPort(0x03, 0);
    // 59h is single transfer, auto-initialise, memory to device, channel 1.
    platform::OutPort(0x0B, 0x59);
    platform::OutPort(0x0A, 0x01);
    platform::OutPort(kBase + 0x06, 1);
    platform::OutPort(kBase + 0x06, 0);
    pc().Spend_us(100);
    platform::InPort(kBase + 0x0A);  // the reset's AAh
    Dsp(0x40);
    // The time constant is 256 less the microseconds per byte: 256 - 100 = 156 = 9Ch.
    Dsp(0x9C);  // 100 us a byte
  }
};

TEST_F(SoundBlasterPorts, NoFurtherInterruptUntilTheStatusPortIsRead) {
  struct Case {
    bool acknowledges;
    int interrupts;
  };
  for (const Case& k : {Case{true, 10}, Case{false, 1}}) {
    acknowledge = k.acknowledges;
    interrupts = 0;
    // Clears a request the previous case may have left latched, which would hold back this case's
    // interrupts.
    platform::InPort(kBase + 0x0E);
    StartBlock();
    // Ten blocks of 100 bytes at 100 us each, and half a byte's time more for the tenth interrupt
    // to arrive.
    pc().Spend_us(10 * kBlockBytes * 100 + 50);
    Dsp(0xD0);
    EXPECT_EQ(interrupts, k.interrupts) << "handler reads base+0Eh: " << k.acknowledges;
  }
}

TEST_F(SoundBlasterPorts, TheSpeakerDecidesWhatTheHostHears) {
  std::vector<uint8_t> played(kBlockBytes);
  for (int i = 0; i < kBlockBytes; ++i) played[i] = uint8_t(i + 1);
  const std::vector<uint8_t> silence(kBlockBytes, 0x80);
  struct Case {
    const char* what;
    std::vector<uint8_t> commands;
    const std::vector<uint8_t>& heard;
  };
  // The order matters: the speaker state carries over from case to case, so the one without a
  // command must run before D1h is ever sent.
  const Case cases[] = {
      {"after reset, no D1h", {}, silence},
      {"D1h", {0xD1}, played},
      {"D1h then D3h", {0xD1, 0xD3}, silence},
  };
  acknowledge = false;  // one block each
  for (const Case& k : cases) {
    host_.sound.clear();
    for (uint8_t c : k.commands) Dsp(c);
    platform::InPort(kBase + 0x0E);
    StartBlock();
    // The 50 us margin is shorter than one byte, so the block the handler starts next adds nothing
    // to the recording.
    pc().Spend_us(kBlockBytes * 100 + 50);
    EXPECT_EQ(host_.sound, k.heard) << k.what;
  }
}

}  // namespace
