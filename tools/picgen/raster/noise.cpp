/*
 * Turns lattice coordinates and a seed into repeatable noise: hash2 mixes them into bits,
 * hash_unit scales those to a fraction, value_noise blends four corners, and fbm layers the
 * result. Prng stands apart and carries its state from draw to draw.
 */
#include "raster/noise.h"

#include <cmath>

namespace picgen {

uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float hash_unit(int32_t x, int32_t y, uint32_t seed) {
  // Keeping the top 24 bits makes the float conversion exact, so the result cannot round up to 1.
  return float(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float value_noise(double x, double y, uint32_t seed) {
  // Floor, unlike a cast, keeps cells even across zero: x = -0.3 gives cell -1 and fraction 0.7.
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = int32_t(fx), iy = int32_t(fy);
  float tx = float(x - fx), ty = float(y - fy);
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = hash_unit(ix, iy, seed), b = hash_unit(ix + 1, iy, seed);
  float c = hash_unit(ix, iy + 1, seed), d = hash_unit(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(double x, double y, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += value_noise(x, y, seed + uint32_t(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.03;
    y *= 2.03;
  }
  return sum / total;
}

uint64_t Prng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Prng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace picgen
