// The mixer on hand-set channels: the volume table, one-shot and looped samples, the
// tick buffer, and channel states that point past their sample.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "module_builder.h"
#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "music_machine.h"

namespace kirna {
namespace {

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    mixRate = 16000;
    InitPlayer();  // clears the channels and the module-free sequencer state
    InitMixer();
  }
  // Output of one channel alone over `count` bytes.
  std::vector<uint8_t> Mix(ChannelState& c, uint16_t count) {
    std::vector<uint8_t> out(count, kSilence);
    MixChannel(c, out.data(), count);
    return out;
  }
  static ChannelState Channel(const std::vector<uint8_t>& sample, uint16_t step = 0x100, uint8_t volume = 64) {
    ChannelState c;
    c.sampleData = sample.data();
    c.length = uint16_t(sample.size());
    c.step = step;
    c.volume = volume;
    return c;
  }
};

TEST_F(Mixer, VolumeTable) {
  struct Case {
    int volume, byte, entry;
  };
  const Case cases[] = {{64, 0x7F, 31}, {64, 0x80, -32}, {64, 0xFF, -1}, {32, 0x80, -16}, {1, 0xFF, -1}, {1, 0x01, 0}};
  for (const Case& c : cases) EXPECT_EQ(MixerState.VolumeTable[c.volume][c.byte], c.entry) << c.volume << "/" << c.byte;
  for (int b = 0; b < 256; ++b) EXPECT_EQ(MixerState.VolumeTable[0][b], 0);
}

TEST_F(Mixer, RepeatLengthTwoOrLessPlaysOnce) {
  const std::vector<uint8_t> sample(8, 0x40);  // 0x40 at volume 64 adds 16
  for (uint16_t repeatLength : {0, 2, 4}) {
    ChannelState c = Channel(sample);
    c.repeatLength = repeatLength;
    const std::vector<uint8_t> out = Mix(c, 12);
    EXPECT_EQ(out[7], 0x80 + 16) << repeatLength;
    EXPECT_EQ(out[8], repeatLength > 2 ? 0x80 + 16 : 0x80) << repeatLength;
  }
}

TEST_F(Mixer, OneShotPastItsEndAddsNothingAndKeepsItsPosition) {
  const std::vector<uint8_t> sample(8, 0x40);
  ChannelState c = Channel(sample);
  c.position = 8;
  c.fraction = 0x33;
  EXPECT_EQ(Mix(c, 4), std::vector<uint8_t>(4, 0x80));
  EXPECT_EQ(c.position, 8);
  EXPECT_EQ(c.fraction, 0x33);
}

TEST_F(Mixer, OneShotEndingMidTick) {
  std::vector<uint8_t> sample(10, 0x40);
  ChannelState c = Channel(sample, 0x180);  // 1.5 bytes per output byte: 7 reads
  const std::vector<uint8_t> out = Mix(c, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], i < 7 ? 0x90 : 0x80) << i;
  EXPECT_EQ(c.position, 10);
  EXPECT_EQ(c.fraction, 0x80);
  EXPECT_EQ(Mix(c, 4), std::vector<uint8_t>(4, 0x80));
}

TEST_F(Mixer, LoopWrapsAtItsEnd) {
  // Bytes 0..15 carry their index x 4, so the output names the byte read.
  std::vector<uint8_t> sample(16);
  for (int i = 0; i < 16; ++i) sample[i] = uint8_t(i * 4);
  struct Case {
    uint16_t position, step;
    std::vector<int> bytesRead;
  };
  const Case cases[] = {
      {6, 0x100, {6, 7, 4, 5, 6, 7, 4}},      // loop 4..8: wraps exactly at loopEnd
      {13, 0x100, {9, 6, 7, 4, 5, 6}},     // 5 past loopEnd: single subtractions
      {7, 0x200, {7, 5, 7, 5}},
  };
  for (const Case& k : cases) {
    ChannelState c = Channel(sample, k.step);
    c.repeatStart = 4;
    c.repeatLength = 4;
    c.position = k.position;
    const std::vector<uint8_t> out = Mix(c, uint16_t(k.bytesRead.size()));
    for (size_t i = 0; i < k.bytesRead.size(); ++i)
      EXPECT_EQ(out[i], 0x80 + MixerState.VolumeTable[64][k.bytesRead[i] * 4]) << k.position << " " << i;
  }
}

TEST_F(Mixer, StepZeroVolumeZeroAndClearedChannels) {
  const std::vector<uint8_t> sample(8, 0x40);
  ChannelState still = Channel(sample, 0);
  EXPECT_EQ(Mix(still, 5), std::vector<uint8_t>(5, 0x90));
  ChannelState quiet = Channel(sample, 0x100, 0);
  EXPECT_EQ(Mix(quiet, 5), std::vector<uint8_t>(5, 0x80));
  EXPECT_EQ(quiet.position, 5) << "a silent channel still moves";
  ChannelState cleared;
  EXPECT_EQ(Mix(cleared, 5), std::vector<uint8_t>(5, 0x80));
}

TEST_F(Mixer, FourChannelsAtTheExtremes) {
  std::vector<uint8_t> sample;
  for (auto [byte, expected] : {std::pair{0x80, 0}, std::pair{0x7F, 252}}) {
    sample.assign(4096, uint8_t(byte));
    for (ChannelState& c : PlayerState.channels) c = Channel(sample);
    InitMixer();
    uint8_t out[100];
    GetSamples(out, 100);
    for (uint8_t v : out) ASSERT_EQ(v, expected);
  }
}

TEST_F(Mixer, GetSamplesAdvancesTheSequencerPerTick) {
  // With no module the sequencer only counts ticks: tickCounter shows each AdvanceTick.
  // tickCounter runs 6, 5, .., 1, 6, ..: the difference modulo 6 counts the advances.
  auto advances = [](uint8_t before) { return ((int(before) - int(PlayerState.tickCounter)) % 6 + 6) % 6; };
  uint8_t buffer[1024];
  uint8_t before = PlayerState.tickCounter;
  GetSamples(buffer, 0);
  EXPECT_EQ(advances(before), 1) << "an empty tick buffer is mixed even for 0 bytes";
  before = PlayerState.tickCounter;
  GetSamples(buffer, 320);
  EXPECT_EQ(advances(before), 0) << "the 320 bytes were already mixed";
  struct Step {
    uint16_t count;
    int advances;
  };
  // 320-sample ticks: 1,024 bytes take 3 or 4 new ticks depending on what was left.
  const Step steps[] = {{1024, 4}, {1024, 3}, {1024, 3}, {1024, 3}, {1024, 3}, {1024, 4}};
  for (const Step& s : steps) {
    before = PlayerState.tickCounter;
    GetSamples(buffer, s.count);
    EXPECT_EQ(advances(before), s.advances % 6);
  }
}

TEST_F(Mixer, NoReadOutsideTheSample) {
  // The sample's own bytes are silent (0); the bytes around it are loud (7Fh), so any
  // read outside it shows in the output.
  std::vector<uint8_t> memory(70000, 0x7F);
  const uint16_t kLength = 300;
  uint8_t* sample = memory.data() + 1000;
  std::fill(sample, sample + kLength, 0);
  struct Case {
    const char* what;
    uint16_t position, repeatStart, repeatLength, step;
    uint8_t volume;
  };
  const Case cases[] = {
      {"loop past the end", 0, 200, 400, 0x300, 64},
      {"loop starting past the end", 250, 400, 100, 0x100, 64},
      {"loop end wraps 16 bits", 0, 100, 65500, 0x100, 64},
      {"offset far past a loop", 60000, 100, 100, 0x100, 64},
      {"offset past a loop, inside the sample", 290, 0, 100, 0x100, 64},
      {"offset past a one-shot", 4096, 0, 0, 0x100, 64},
      {"fastest step", 0, 0, 300, 0xE100, 64},
      {"volume past the table", 0, 0, 300, 0x100, 200},
  };
  for (const Case& k : cases) {
    ChannelState c;
    c.sampleData = sample;
    c.length = kLength;
    c.position = k.position;
    c.repeatStart = k.repeatStart;
    c.repeatLength = k.repeatLength;
    c.step = k.step;
    c.volume = k.volume;
    for (int call = 0; call < 50; ++call) {
      std::vector<uint8_t> out(1333, kSilence);
      MixChannel(c, out.data(), uint16_t(out.size()));
      for (uint8_t v : out) ASSERT_EQ(v, kSilence) << k.what << ", call " << call;
    }
  }
}

TEST_F(Mixer, NullSampleIsSilent) {
  ChannelState c;
  c.length = 14;  // a sample the loader did not keep
  c.repeatLength = 10;
  c.step = 0x100;
  c.volume = 64;
  EXPECT_EQ(Mix(c, 8), std::vector<uint8_t>(8, 0x80));
}

// The byte-by-byte definition: test the position before every read, read, add, step.
void MixByteByByte(ChannelState& c, uint8_t* out, uint16_t count) {
  const bool looped = c.repeatLength > 2;
  const uint16_t loopEnd = uint16_t(c.repeatStart + c.repeatLength);
  for (uint16_t i = 0; i < count; ++i) {
    if (looped) {
      if (c.position >= loopEnd) c.position = uint16_t(c.position - c.repeatLength);
      // A step longer than the loop can still leave it past the sample: folded back.
      if (c.position >= c.length)
        c.position = uint16_t(c.repeatStart + (c.position - c.repeatStart) % c.repeatLength);
    } else if (c.position >= c.length) {
      break;
    }
    out[i] = uint8_t(out[i] + MixerState.VolumeTable[c.volume][c.sampleData[c.position]]);
    const unsigned f = c.fraction + (c.step & 0xFF);
    c.fraction = uint8_t(f);
    c.position = uint16_t(c.position + (c.step >> 8) + (f >> 8));
  }
}

// The mixing loop against the byte-by-byte definition. Random well-formed channels, many
// call lengths.
TEST_F(Mixer, MatchesTheByteByByteDefinition) {
  std::mt19937 random(12345);
  std::vector<uint8_t> sample(5000);
  for (uint8_t& b : sample) b = uint8_t(random());
  for (int trial = 0; trial < 300; ++trial) {
    ChannelState c;
    c.sampleData = sample.data();
    c.length = uint16_t(16 + random() % 4900);
    c.repeatStart = uint16_t(random() % c.length);
    c.repeatLength = uint16_t(random() % 3 == 0 ? random() % 3 : 3 + random() % (c.length - c.repeatStart));
    if (c.repeatStart + c.repeatLength > c.length) c.repeatLength = uint16_t(c.length - c.repeatStart);
    c.position = uint16_t(random() % c.length);
    c.fraction = uint8_t(random());
    c.step = uint16_t(random() % 4 == 0 ? random() % 0x800 : random() % 0x300);
    c.volume = uint8_t(random() % 65);
    ChannelState reference = c;

    for (int call = 0; call < 4; ++call) {
      const uint16_t count = uint16_t(1 + random() % 1400);
      std::vector<uint8_t> expected(count, kSilence), actual(count, kSilence);
      MixByteByByte(reference, expected.data(), count);
      MixChannel(c, actual.data(), count);
      ASSERT_EQ(actual, expected) << "trial " << trial << " call " << call;
      ASSERT_EQ(c.position, reference.position);
      ASSERT_EQ(c.fraction, reference.fraction);
    }
  }
}

// A module with a one-shot sample of 65,534 bytes played at period 44 (about five bytes
// a step): the step that carries the position past 65,535 wraps it to the sample's start,
// and the sample reads on from there in the same tick. Each tick is mixed both ways from
// the state the sequencer left.
TEST_F(Mixer, OneShotReadsOnWhereThePositionWraps) {
  testing::MusicMachine machine;
  testing::ModuleBuilder module;
  std::vector<uint8_t> data(65534);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 64);
  module.samples[0] = {32767, 64, 0, 0, data};
  module.SetCell(0, 0, 0, 1, 44);
  machine.WriteFile("WRAP.MOD", module.Build());
  moduleOffset = 0;
  LoadModule("WRAP.MOD");
  ASSERT_EQ(loadError, 0);
  mixRate = 16000;
  InitPlayer();
  InitMixer();
  int wraps = 0;
  for (int tick = 0; tick < 120; ++tick) {
    ChannelState& c = PlayerState.channels[0];
    ChannelState reference = c;
    const uint16_t count = PlayerState.samplesPerTick;
    std::vector<uint8_t> expected(count, kSilence), actual(count, kSilence);
    MixByteByByte(reference, expected.data(), count);
    const uint16_t before = c.position;
    MixChannel(c, actual.data(), count);
    ASSERT_EQ(actual, expected) << "tick " << tick;
    ASSERT_EQ(c.position, reference.position) << "tick " << tick;
    wraps += c.position < before;
    AdvanceTick();
  }
  EXPECT_GE(wraps, 1) << "the fixture must carry the position past 65,535";
  FreeModule();
}

}  // namespace
}  // namespace kirna
