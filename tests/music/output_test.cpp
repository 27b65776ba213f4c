// Sound Blaster output on the virtual PC: detection and the interrupt probe, the DMA
// buffer's placement, when refills happen, what StopPlaying puts back, and a module
// played through the DSP and the DMA controller for a few virtual seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "module_builder.h"
#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "music/sound_output.h"
#include "music_machine.h"
#include "platform/dma.h"
#include "platform/pic.h"
#include "platform/sound_blaster.h"

namespace kirna {
namespace {

using platform::FarPtr;
using testing::ModuleBuilder;
using testing::MusicMachine;

platform::PcConfig Card(uint16_t port, uint8_t irq = 5) {
  platform::PcConfig config;
  config.sb_port = port;
  config.sb_irq = irq;
  return config;
}

// Runs DetectSoundBlaster; returns the exit code, or -1 when it returned.
int Detect() {
  try {
    DetectSoundBlaster();
    return -1;
  } catch (const platform::ProgramExit& e) {
    return e.code;
  }
}

const char kNoCardText[] =
    "Sound Blaster not found or IRQ error.\nTry running by typing \"KIRNA nosb\" to disable sound\n";

TEST(Detection, FindsTheCardOnEachBasePort) {
  for (uint16_t port : {0x210, 0x220, 0x230, 0x240, 0x250, 0x260}) {
    MusicMachine m(Card(port));
    EXPECT_EQ(Detect(), -1) << std::hex << port;
    EXPECT_EQ(SoundBlasterState.basePort, port);
    EXPECT_EQ(SoundBlasterState.irq, 5);
    EXPECT_EQ(m.host.console, "");
  }
}

TEST(Detection, NoCardEndsTheProgramWithItsMessage) {
  for (uint16_t port : {0x000, 0x270, 0x280}) {
    MusicMachine m(Card(port));
    EXPECT_EQ(Detect(), 3) << std::hex << port;
    EXPECT_EQ(m.host.console, kNoCardText);
  }
}

TEST(Detection, ProbesTheFourLinesAndPutsVectorsAndMaskBack) {
  const int found[] = {2, 3, 5, 7};
  for (int line = 1; line < 8; ++line) {
    MusicMachine m(Card(0x220, uint8_t(line)));
    const uint8_t maskBefore = m.pc->pic().mask();
    FarPtr vectorsBefore[256];
    for (int v = 0; v < 256; ++v) vectorsBefore[v] = m.pc->ReadVector(uint8_t(v));
    const bool expected = std::find(std::begin(found), std::end(found), line) != std::end(found);
    EXPECT_EQ(Detect(), expected ? -1 : 3) << "IRQ " << line;
    if (expected) {
      EXPECT_EQ(SoundBlasterState.irq, line);
    }
    EXPECT_EQ(m.pc->pic().mask(), maskBefore) << "IRQ " << line;
    for (int v = 0; v < 256; ++v) ASSERT_EQ(m.pc->ReadVector(uint8_t(v)), vectorsBefore[v]) << v;
  }
}

TEST(Placement, DmaBufferNeverCrossesA64KiBBoundary) {
  struct Case {
    uint32_t physical;
    uint16_t start;
  };
  const Case cases[] = {{0x1FC18, 1000},  // 1,000 bytes below a boundary: moved onto it
                        {0x1F800, 0},     // exactly 2,048 below: fits
                        {0x20000, 0},     // on a boundary
                        {0x1FFFF, 1},
                        {0x1F801, 2047},
                        {0x18100, 0}};
  for (const Case& c : cases) {
    const uint16_t start = DmaBufferStartFor(c.physical);
    EXPECT_EQ(start, c.start) << std::hex << c.physical;
    EXPECT_EQ((c.physical + start) >> 16, (c.physical + start + kDmaBufferBytes - 1) >> 16);
    EXPECT_LE(start + kDmaBufferBytes, kDmaAreaBytes);
  }
}

class Playback : public ::testing::Test {
 protected:
  MusicMachine m{Card(0x220, 5)};

  // A looped square wave of 32 bytes on channel 1 at period 428: 8,448 / 32 = 264
  // cycles a second of source, 261.6 Hz at 16,000 output samples a second.
  static ModuleBuilder SquareWaveModule() {
    ModuleBuilder b;
    b.samples[0] = {16, 64, 0, 16, testing::SquareWave(32, 1)};
    b.SetCell(0, 0, 0, 1, 428);
    b.restartByte = 0;  // loops for ever
    return b;
  }
  void LoadAndStart(const ModuleBuilder& b) {
    ASSERT_EQ(Detect(), -1);
    m.WriteFile("KIRNA.EXE", b.Build(), 46064);
    moduleOffset = 46064;
    LoadModule("KIRNA.EXE");
    ASSERT_EQ(loadError, 0);
    mixRate = 16000;
    StartPlaying();
  }
  void TearDown() override { FreeModule(); }
  // The current count as the program reads it: low byte, then high byte.
  static uint16_t DmaCount() {
    const uint8_t low = platform::InPort(0x03);
    return uint16_t(low | (platform::InPort(0x03) << 8));
  }
};

TEST_F(Playback, StartProgramsTheCardAndTheDma) {
  LoadAndStart(SquareWaveModule());
  platform::SoundBlaster& card = *m.pc->sound_blaster();
  EXPECT_TRUE(card.playing());
  EXPECT_TRUE(card.speaker_on());
  EXPECT_EQ(card.time_constant(), 0xC2);
  EXPECT_EQ(card.rate_hz(), 16129u);
  platform::Dma& dma = m.pc->dma();
  EXPECT_EQ(dma.mode(1), 0x59);
  EXPECT_FALSE(dma.masked(1));
  EXPECT_EQ(dma.physical_address(1), SoundBlasterState.DmaArea.linear() + SoundBlasterState.dmaBufferStart);
  EXPECT_EQ(m.pc->pic().mask() & (1 << 5), 0) << "the card's line is open";
  EXPECT_EQ(m.pc->ReadVector(0x0D), m.pc->AddressOf(&PlaybackIrqHandler));
}

TEST_F(Playback, RefillsOnlyAfterTheDmaCrossesIntoTheOtherHalf) {
  LoadAndStart(SquareWaveModule());
  const uint8_t* buffer = m.pc->Linear(SoundBlasterState.DmaArea.linear() + SoundBlasterState.dmaBufferStart);
  // Byte k goes to the card (256 - 194) x (k + 1) us after the start.
  auto playUntilCount = [&](int count) {
    while (DmaCount() > count) m.pc->Spend_us(62);
  };

  RefillDmaHalf();
  EXPECT_EQ(SoundBlasterState.nextHalf, 0) << "the DMA is still in the first half";
  EXPECT_EQ(buffer[0], 0x80);

  playUntilCount(1023);
  RefillDmaHalf();
  EXPECT_EQ(SoundBlasterState.nextHalf, 1);
  // The first 1,024 samples are silent (the first row starts at sample 1,600), but
  // mixing them took four ticks.
  EXPECT_EQ(PlayerState.tickCounter, 2);
  const uint16_t ticksLeft = MixerState.tickSamplesLeft;
  RefillDmaHalf();  // a second tick in the same half
  EXPECT_EQ(SoundBlasterState.nextHalf, 1);
  EXPECT_EQ(MixerState.tickSamplesLeft, ticksLeft) << "nothing more was mixed";
  EXPECT_EQ(std::count(buffer + 1024, buffer + 2048, 0x80), 1024);

  m.pc->Spend_us(62 * 1100);  // wrapped round into the first half
  ASSERT_GE(DmaCount(), 1024);
  RefillDmaHalf();
  EXPECT_EQ(SoundBlasterState.nextHalf, 0);
  EXPECT_NE(std::count(buffer + 1024, buffer + 2048, 0x80), 1024) << "the second half holds the first row";
}

TEST_F(Playback, StopPutsVectorsAndMaskBack) {
  const FarPtr timerBefore = m.pc->ReadVector(0x1C);
  const FarPtr irqBefore = m.pc->ReadVector(0x0D);
  const uint8_t maskBefore = m.pc->pic().mask();
  LoadAndStart(SquareWaveModule());
  // The run loop's hook, left in place on purpose.
  platform::SetVector(0x1C, platform::HandlerAddress(&TimerTickHandler));
  m.pc->Spend_us(300000);
  StopPlaying();
  EXPECT_EQ(m.pc->ReadVector(0x1C), timerBefore);
  EXPECT_EQ(m.pc->ReadVector(0x0D), irqBefore);
  EXPECT_EQ(m.pc->pic().mask(), maskBefore | (1 << 5));
  EXPECT_FALSE(m.pc->sound_blaster()->playing());
  EXPECT_FALSE(m.pc->sound_blaster()->speaker_on());
  const size_t played = m.host.sound.size();
  m.pc->Spend_us(100000);
  EXPECT_EQ(m.host.sound.size(), played) << "the card is quiet after D0h";
}

// Frequency with the most energy between 100 and 1,000 Hz, in 0.5 Hz steps.
double DominantFrequency(const std::vector<uint8_t>& bytes, double rate_hz) {
  double best = 0, bestPower = -1;
  for (double f = 100; f <= 1000; f += 0.5) {
    double re = 0, im = 0;
    const double w = 2 * M_PI * f / rate_hz;
    for (size_t i = 0; i < bytes.size(); ++i) {
      re += (bytes[i] - 128.0) * std::cos(w * double(i));
      im += (bytes[i] - 128.0) * std::sin(w * double(i));
    }
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      best = f;
    }
  }
  return best;
}

TEST_F(Playback, ModulePlaysThroughTheCardWithoutGapsAtItsPitch) {
  LoadAndStart(SquareWaveModule());
  platform::SetVector(0x1C, platform::HandlerAddress(&TimerTickHandler));
  const uint64_t start_us = m.pc->now_us();
  m.pc->Spend_us(5000000);  // past the end of the first 65,536-byte block
  const uint64_t end_us = m.pc->now_us();
  StopPlaying();

  const std::vector<uint8_t>& played = m.host.sound;
  // Every byte is there: one per 62 us, less the few microseconds the block restart takes.
  const double expected = double(end_us - start_us) / 62.0;
  EXPECT_NEAR(double(played.size()), expected, 3.0);
  EXPECT_GT(played.size(), 65536u);
  uint64_t next_us = m.host.chunks.front().time_us;
  for (const auto& c : m.host.chunks) {
    EXPECT_EQ(c.rate_hz, 16129u);
    EXPECT_GE(c.time_us, next_us);
    EXPECT_LE(c.time_us, next_us + 62) << "no gap longer than a byte";
    next_us = c.time_us + c.count * 62;
  }

  // The card played two silent halves, then exactly the mixer's stream.
  ASSERT_GT(played.size(), 2048u);
  EXPECT_EQ(std::count(played.begin(), played.begin() + 2048, 0x80), 2048);
  mixRate = 16000;
  InitPlayer();
  InitMixer();
  std::vector<uint8_t> reference(played.size() - 2048);
  for (size_t i = 0; i < reference.size(); i += 1024)
    GetSamples(reference.data() + i, uint16_t(std::min<size_t>(1024, reference.size() - i)));
  EXPECT_TRUE(std::equal(reference.begin(), reference.end(), played.begin() + 2048))
      << "a half was lost or played twice";

  // The pitch: 16,129 x (134 / 256) / 32 = 263.8 Hz as the card plays it.
  const std::vector<uint8_t> second(played.begin() + 16129, played.begin() + 2 * 16129);
  EXPECT_NEAR(DominantFrequency(second, 16129.0), 16129.0 * 134 / 256 / 32, 1.0);
}

}  // namespace
}  // namespace kirna
