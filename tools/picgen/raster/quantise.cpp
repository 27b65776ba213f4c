/*
 * Reduces a float canvas to an indexed picture with a palette of its own. Pixels are counted in a
 * histogram of DAC levels, median_cut splits the distinct colours into boxes, and the mean of a
 * box starts a palette entry that k-means then refines. The palette must be final before dithering
 * begins, because the cache there remembers the nearest entry for a level triple.
 */
#include "raster/quantise.h"

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

constexpr int kLevels = 64;  // the DAC's 6 bits per component

struct Level3 {
  int c[3] = {0, 0, 0};
};

struct Weighted {
  Level3 colour;
  uint32_t count = 0;
};

int to_level(float v) { return int(std::lround(clamp01(v) * (kLevels - 1))); }
// Packs three six-bit levels into an 18-bit index, red on top; quantise unpacks histogram indices
// with the same shifts, so the two must change together.
int key_of(const Level3& l) { return (l.c[0] << 12) | (l.c[1] << 6) | l.c[2]; }

// Green counts most to the eye, blue least.
constexpr int kWeight[3] = {3, 4, 2};

double distance(const double a[3], const int b[3]) {
  double s = 0;
  for (int i = 0; i < 3; ++i) s += kWeight[i] * (a[i] - b[i]) * (a[i] - b[i]);
  return s;
}

// A half-open range of the shared colour list with the bounds of its levels; count is in pixels,
// not distinct colours.
struct Box {
  size_t begin = 0, end = 0;
  uint64_t count = 0;
  int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  int longest_axis() const {
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if ((hi[i] - lo[i]) * kWeight[i] > (hi[best] - lo[best]) * kWeight[best]) best = i;
    return best;
  }
  double score() const {
    int a = longest_axis();
    // Square root of the population: big flat areas get a share, small bright details too.
    return (hi[a] - lo[a]) * kWeight[a] * std::sqrt(double(count));
  }
};

Box make_box(const std::vector<Weighted>& colours, size_t begin, size_t end) {
  Box b{begin, end, 0, {kLevels, kLevels, kLevels}, {0, 0, 0}};
  for (size_t i = begin; i < end; ++i) {
    b.count += colours[i].count;
    for (int a = 0; a < 3; ++a) {
      b.lo[a] = std::min(b.lo[a], colours[i].colour.c[a]);
      b.hi[a] = std::max(b.hi[a], colours[i].colour.c[a]);
    }
  }
  return b;
}

std::vector<Box> median_cut(std::vector<Weighted>& colours) {
  std::vector<Box> boxes{make_box(colours, 0, colours.size())};
  while (int(boxes.size()) < kPaletteSize) {
    // boxes.size() stands for none found. A box of one colour cannot be split, so a picture with
    // few colours ends with fewer boxes than kPaletteSize.
    size_t pick = boxes.size();
    double best = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].end - boxes[i].begin > 1 && boxes[i].score() > best) best = boxes[i].score(), pick = i;
    if (pick == boxes.size()) break;
    Box box = boxes[pick];
    int axis = box.longest_axis();
    // Sorting touches this box's range alone, so the other boxes' indices stay valid. The key
    // breaks ties, which fixes the order whatever std::sort does with equals.
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [axis](const Weighted& l, const Weighted& r) {
                if (l.colour.c[axis] != r.colour.c[axis]) return l.colour.c[axis] < r.colour.c[axis];
                return key_of(l.colour) < key_of(r.colour);
              });
    uint64_t half = box.count / 2, run = 0;
    size_t cut = box.begin + 1;
    // Stopping before the last colour leaves something on both sides: counts 1, 1, 1, 5 have half
    // 4, reach only 3, and are cut before the 5.
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      run += colours[i].count;
      cut = i + 1;
      if (run >= half) break;
    }
    boxes[pick] = make_box(colours, box.begin, cut);
    boxes.push_back(make_box(colours, cut, box.end));
  }
  return boxes;
}

}  // namespace

IndexedImage quantise(const Canvas& canvas, const QuantiseOptions& options) {
  IndexedImage out;
  out.width = canvas.width();
  out.height = canvas.height();
  out.pixels.resize(size_t(out.width) * out.height);

  std::vector<uint32_t> histogram(kLevels * kLevels * kLevels, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Rgb& p = canvas.at(x, y);
      histogram[key_of({{to_level(p.r), to_level(p.g), to_level(p.b)}})]++;
    }
  std::vector<Weighted> colours;
  for (int k = 0; k < int(histogram.size()); ++k)
    if (histogram[k]) colours.push_back({{{k >> 12, (k >> 6) & 63, k & 63}}, histogram[k]});

  std::vector<Box> boxes = median_cut(colours);
  std::vector<std::array<double, 3>> centres(boxes.size());
  for (size_t b = 0; b < boxes.size(); ++b) {
    double sum[3] = {0, 0, 0};
    for (size_t i = boxes[b].begin; i < boxes[b].end; ++i)
      for (int a = 0; a < 3; ++a) sum[a] += double(colours[i].colour.c[a]) * colours[i].count;
    for (int a = 0; a < 3; ++a) centres[b][a] = sum[a] / double(boxes[b].count);
  }

  // k-means over the distinct colours pulls each entry to the middle of what it stands for.
  std::vector<Level3> palette(boxes.size());
  // centres keep their fractions between rounds while nearest compares with the rounded palette,
  // so rounding must follow each change of centres.
  auto round_palette = [&] {
    for (size_t b = 0; b < centres.size(); ++b)
      for (int a = 0; a < 3; ++a) palette[b].c[a] = std::clamp(int(std::lround(centres[b][a])), 0, kLevels - 1);
  };
  round_palette();
  auto nearest = [&](const double c[3]) {
    size_t best = 0;
    double best_d = 1e30;
    for (size_t b = 0; b < palette.size(); ++b) {
      double d = distance(c, palette[b].c);
      if (d < best_d) best_d = d, best = b;
    }
    return best;
  };
  for (int round = 0; round < options.kmeans_rounds; ++round) {
    std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
    for (const Weighted& w : colours) {
      double c[3] = {double(w.colour.c[0]), double(w.colour.c[1]), double(w.colour.c[2])};
      auto& s = sums[nearest(c)];
      for (int a = 0; a < 3; ++a) s[a] += c[a] * w.count;
      s[3] += w.count;
    }
    // An entry no colour chose keeps its centre, which also avoids dividing by zero.
    for (size_t b = 0; b < palette.size(); ++b)
      if (sums[b][3] > 0)
        for (int a = 0; a < 3; ++a) centres[b][a] = sums[b][a] / sums[b][3];
    round_palette();
  }
  for (size_t b = 0; b < palette.size(); ++b)
    for (int a = 0; a < 3; ++a) out.palette[b][a] = uint8_t(palette[b].c[a] * 4);

  // Serpentine Floyd-Steinberg in DAC levels; nearest entries are cached per level triple.
  std::vector<int16_t> cache(kLevels * kLevels * kLevels, -1);
  // One spare cell at each end, hence x + 1: error pushed past the left or right edge lands there
  // and is not read.
  std::vector<std::array<float, 3>> err_this(out.width + 2), err_next(out.width + 2);
  const float k = options.dither_strength;
  for (int y = 0; y < out.height; ++y) {
    // After the swap this still holds errors already used, so it must be cleared before new ones
    // are added.
    std::fill(err_next.begin(), err_next.end(), std::array<float, 3>{0, 0, 0});
    bool forward = (y % 2) == 0;
    for (int i = 0; i < out.width; ++i) {
      int x = forward ? i : out.width - 1 - i;
      int dir = forward ? 1 : -1;
      const Rgb& p = canvas.at(x, y);
      float want[3] = {clamp01(p.r) * 63, clamp01(p.g) * 63, clamp01(p.b) * 63};
      Level3 target;
      for (int a = 0; a < 3; ++a) {
        // Clamping after the error is added keeps the key inside the cache and stops error from
        // building up where the palette cannot reach the colour.
        want[a] = clamp01((want[a] + err_this[x + 1][a] * k) / 63.0f) * 63.0f;
        target.c[a] = int(std::lround(want[a]));
      }
      int16_t& cached = cache[key_of(target)];
      if (cached < 0) {
        double c[3] = {double(target.c[0]), double(target.c[1]), double(target.c[2])};
        cached = int16_t(nearest(c));
      }
      out.pixels[size_t(y) * out.width + x] = uint8_t(cached);
      for (int a = 0; a < 3; ++a) {
        // Measured from the unrounded want, so the loss from rounding to a level is passed on too.
        // The shares add up to 16 sixteenths: e = 1.6 gives 0.7, 0.3, 0.5 and 0.1, mirrored by dir
        // on odd rows.
        float e = want[a] - float(palette[cached].c[a]);
        err_this[x + 1 + dir][a] += e * 7 / 16;
        err_next[x + 1 - dir][a] += e * 3 / 16;
        err_next[x + 1][a] += e * 5 / 16;
        err_next[x + 1 + dir][a] += e * 1 / 16;
      }
    }
    std::swap(err_this, err_next);
  }
  return out;
}

}  // namespace picgen
