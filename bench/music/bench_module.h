// The synthetic module the benchmarks play: four channels that sound all the time, from
// looped samples of different lengths, notes over three octaves and the common effects.
#pragma once

#include <cmath>

#include "module_builder.h"

namespace kirna::bench {

// Builds a module by arithmetic on pattern, row and channel, with nothing random, so every call
// describes the same music. The four waveforms come first, then the play order, then the patterns
// cell by cell. The caller receives the builder and turns it into file bytes with Build.
inline testing::ModuleBuilder BenchModule() {
  testing::ModuleBuilder b;
  auto wave = [](int length, auto f) {
    std::vector<uint8_t> v(length);
    // Samples are signed bytes in two's complement: -100 is stored as 156.
    for (int i = 0; i < length; ++i) v[i] = uint8_t(int8_t(std::lround(f(double(i) / length))));
    return v;
  };
  const double pi = 3.14159265358979;
  // Lengths and loop points count two-byte words: 500 words are the 1000 bytes of the wave, and
  // the loop of 400 from word 100 ends with it.
  b.samples[0] = {500, 64, 100, 400, wave(1000, [](double t) { return 120 * (2 * t - 1); })};  // saw
  b.samples[1] = {300, 50, 0, 300, wave(600, [](double t) { return t < 0.5 ? 100 : -100; })};  // square
  b.samples[2] = {1000, 48, 500, 500, wave(2000, [&](double t) { return 90 * std::sin(2 * pi * 37 * t); })};
  b.samples[3] = {128, 64, 0, 128, wave(256, [&](double t) { return 127 * std::sin(2 * pi * t); })};  // sine
  b.songLength = 8;
  b.restartByte = 0;
  const uint8_t order[] = {0, 1, 2, 3, 0, 1, 3, 2};
  for (int i = 0; i < 8; ++i) b.orders[i] = order[i];
  static const int kPeriods[] = {856, 720, 640, 570, 428, 381, 339, 285, 214, 190, 170, 143};
  const int effects[][2] = {{0, 0}, {0x4, 0x46}, {0x0, 0x37}, {0xA, 0x02}, {0x1, 0x02}, {0x3, 0x08}, {0, 0}, {0x6, 0x10}};
  for (int p = 0; p < 4; ++p) {
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < 4; ++ch) {
        const int k = p * 64 + row + ch * 5;
        // Every sixteenth row starts a note on all channels, any other row on one: row 6 on
        // channel 2. The remaining cells have no sample or period, only an effect.
        if (row % 4 == ch % 4 || row % 16 == 0) {
          b.SetCell(p, row, ch, 1 + (ch + p) % 4, kPeriods[(k * 7) % 12]);
        } else {
          const auto* e = effects[(k / 3) % 8];
          b.SetCell(p, row, ch, 0, 0, e[0], e[1]);
        }
      }
    }
  }
  return b;
}

}  // namespace kirna::bench
