// Seeded noise and random numbers. Everything here is integer hashing, so a picture comes
// out the same on every run and every machine.
#pragma once

#include <cstdint>

namespace picgen {

uint32_t hash2(int32_t x, int32_t y, uint32_t seed);
// Uniform in [0, 1) from a lattice point.
float hash_unit(int32_t x, int32_t y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1).
float value_noise(double x, double y, uint32_t seed);
// Fractal sum of `octaves` layers, each twice the frequency and half the weight; in [0, 1).
float fbm(double x, double y, int octaves, uint32_t seed);

// A small fixed-seed generator (SplitMix64) for scattering stars, trees and coins.
class Prng {
 public:
  explicit Prng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return int(next() % uint64_t(n)); }

 private:
  uint64_t state_ = 0;
};

}  // namespace picgen
