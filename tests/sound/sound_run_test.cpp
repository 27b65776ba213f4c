// The music end to end: the test card's tunes through the emulated Sound Blaster, recorded
// headless as WAV, and the song order of the run loop.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "kirna_run.h"

namespace {

struct Wav {
  uint32_t rate_hz = 0;
  std::vector<uint8_t> samples;
};

Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav w;
  if (bytes.size() < 44) return w;
  w.rate_hz = uint32_t(bytes[24] | (bytes[25] << 8) | (bytes[26] << 16) | (uint32_t(bytes[27]) << 24));
  w.samples.assign(bytes.begin() + 44, bytes.end());
  return w;
}

std::string ReadText(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

class SoundRun : public ::testing::Test {
 protected:
  int RunKirna(const std::string& args) { return kirna_.Run(args, &stdout_); }
  testing_support::KirnaDirectory kirna_;  // the test card as KIRNA.EXE
  std::string stdout_;
};

TEST_F(SoundRun, TestCardTunePlaysItsPitchThroughTheCard) {
  std::ofstream("s.txt") << "wait 6000\n";
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --wav song.wav"), 124);
  const Wav wav = ReadWav("song.wav");
  EXPECT_EQ(wav.rate_hz, 16129u);  // time constant C2h: 1,000,000 / 62
  // Every byte the card played is there: 6 s less the start-up before the first block.
  EXPECT_NEAR(double(wav.samples.size()), 6.0 * 16129, 0.2 * 16129);
  // The tune's note is A-2, period 254, on a 32-byte wave: 3,615,744 / 254 / 32 = 444.8 Hz
  // at the mixing rate, played 0.8 % fast by the card: 448.4 Hz. Count rising crossings of
  // silence (80h) where the channel sounds.
  int crossings = 0, sounding = 0;
  for (size_t i = 1; i < wav.samples.size(); ++i) {
    const bool loud = std::abs(int(wav.samples[i]) - 128) > 4 || std::abs(int(wav.samples[i - 1]) - 128) > 4;
    if (!loud) continue;
    ++sounding;
    if (wav.samples[i - 1] < 128 && wav.samples[i] >= 128) ++crossings;
  }
  ASSERT_GT(sounding, 16129 / 4);  // a quarter of a second of tone at least
  const double frequency = crossings * double(wav.rate_hz) / sounding;
  EXPECT_NEAR(frequency, 448.4, 6.0);
}

TEST_F(SoundRun, SongChangeSwitchesTheTuneAndComesBackToTheOptionsScreen) {
  std::ofstream("s.txt") << "wait 2500\nkey Enter\nwait 2500\nkey Enter\nwait 3000\nkey Esc\nwait 1500\n"
                            "key F1\nwait 1000\nshot before\nkey Equals\nwait 800\nshot after\n"
                            "key Esc\nwait 1000\nshot menu\n";
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --wav song.wav"), 124);
  EXPECT_NE(ReadText("before.txt").find("Night Bus"), std::string::npos);
  const std::string after = ReadText("after.txt");
  EXPECT_NE(after.find("Monolith"), std::string::npos);
  EXPECT_EQ(after.find("Night Bus"), std::string::npos);
  // Esc goes back to the menu that opened the options screen.
  EXPECT_NE(ReadText("menu.txt").find("SCR_MAIN"), std::string::npos);
  EXPECT_FALSE(ReadWav("song.wav").samples.empty());
}

TEST_F(SoundRun, NoCardEndsWithItsMessageAndCodeThreeButNosbRunsSilently) {
  std::ofstream("s.txt") << "wait 3000\nshot picture\n";
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --sb none"), 3);
  EXPECT_EQ(stdout_,
            "Sound Blaster not found or IRQ error.\nTry running by typing \"KIRNA nosb\" to disable sound\n");
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --sb none --wav quiet.wav nosb"), 124);
  EXPECT_EQ(ReadText("picture.txt"), "graphics 640x480\n");
  EXPECT_TRUE(ReadWav("quiet.wav").samples.empty());
}

TEST_F(SoundRun, CardOnAnotherLineIsFoundThereAndNotOnLineNine) {
  std::ofstream("s.txt") << "wait 1000\n";
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --sb 260,7 --wav a.wav"), 124);
  EXPECT_FALSE(ReadWav("a.wav").samples.empty());
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --sb 220,9"), 3);  // only lines 2, 3, 5, 7 are probed
  EXPECT_EQ(RunKirna("--headless --script s.txt --out . --sb 270,5"), 3);  // 270h is never tried
}

}  // namespace
