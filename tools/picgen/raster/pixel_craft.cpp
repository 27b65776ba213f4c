/*
 * Turns smooth float colour into a few hard-edged shades. A position on a ramp falls between two
 * neighbouring shades, and bayer4 decides which one a pixel shows from its screen position, so
 * areas painted separately share one pattern. Shapes become masks through polygon_mask and
 * stamp_hard, and outline_outside and edge_facing read such a mask while painting on the canvas.
 */
#include "raster/pixel_craft.h"

#include <algorithm>
#include <cmath>

namespace picgen {

float bayer4(int x, int y) {
  // The & 3 tiles the matrix, negative coordinates included, and the half step keeps thresholds
  // between 1/32 and 31/32, so 0 never passes and 1 always does.
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kMatrix[y & 3][x & 3] + 0.5f) / 16.0f;
}

Rgb on_dac(Rgb colour) {
  auto level = [](float v) { return float(std::lround(clamp01(v) * 63)) / 63.0f; };
  return {level(colour.r), level(colour.g), level(colour.b)};
}

Rgb posterise(Rgb colour, int steps, int x, int y) {
  float threshold = bayer4(x, y);
  // At v = 0.5 and three steps this is floor(1.5 + threshold): half the pixels get level 1, half
  // level 2. At v = 1 it stays 3, as the threshold is below 1.
  auto level = [&](float v) { return std::floor(clamp01(v) * float(steps) + threshold) / float(steps); };
  return on_dac({level(colour.r), level(colour.g), level(colour.b)});
}

ColourRamp::ColourRamp(std::initializer_list<Rgb> keys, int count) {
  std::vector<Rgb> k(keys);
  for (int i = 0; i < count; ++i) {
    float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
    float pos = t * float(k.size() - 1);
    // The last shade has pos equal to k.size() - 1; holding a one lower keeps k[a + 1] inside the
    // keys, and the blend factor becomes 1.
    size_t a = std::min(size_t(pos), k.size() - 2);
    shades_.push_back(on_dac(lerp(k[a], k[a + 1], pos - float(a))));
  }
}

int ColourRamp::index(float t, int x, int y) const {
  float pos = clamp01(t) * float(size() - 1);
  int lower = int(pos);
  if (lower >= size() - 1) return size() - 1;
  // With five shades and t = 0.6, pos is 2.4: six of every sixteen pixels take shade 3, the others
  // shade 2.
  return pos - float(lower) > bayer4(x, y) ? lower + 1 : lower;
}

Rgb ColourRamp::dithered(float t, int x, int y) const { return shades_[size_t(index(t, x, y))]; }

Rgb onto_ramps(const std::vector<const ColourRamp*>& ramps, Rgb colour, int x, int y) {
  // Weighted as the eye weighs the channels (and as the quantiser does): green most.
  constexpr float kWeight[3] = {3, 4, 2};
  const float c[3] = {clamp01(colour.r), clamp01(colour.g), clamp01(colour.b)};
  const ColourRamp* best_ramp = nullptr;
  int best_shade = 0;
  float best_u = 0, best_distance = 1e30f;
  for (const ColourRamp* ramp : ramps)
    for (int i = 0; i + 1 < ramp->size(); ++i) {
      const Rgb& a = (*ramp)[i];
      const Rgb& b = (*ramp)[i + 1];
      const float pa[3] = {a.r, a.g, a.b}, ab[3] = {b.r - a.r, b.g - a.g, b.b - a.b};
      // Projects the colour onto the line between the two shades, clamped to its ends. Two equal
      // shades have no length, so u stays 0 instead of dividing by zero.
      float along = 0, length2 = 0;
      for (int k = 0; k < 3; ++k) along += kWeight[k] * (c[k] - pa[k]) * ab[k], length2 += kWeight[k] * ab[k] * ab[k];
      float u = length2 > 0 ? clamp01(along / length2) : 0;
      float distance = 0;
      for (int k = 0; k < 3; ++k) {
        float d = c[k] - (pa[k] + ab[k] * u);
        distance += kWeight[k] * d * d;
      }
      if (distance < best_distance) best_distance = distance, best_ramp = ramp, best_shade = i, best_u = u;
    }
  if (!best_ramp) return colour;
  return (*best_ramp)[best_u > bayer4(x, y) ? best_shade + 1 : best_shade];
}

void repaint_onto_ramps(Canvas& canvas, int y0, int y1, const std::vector<const ColourRamp*>& ramps) {
  for (int y = std::max(0, y0); y < std::min(canvas.height(), y1); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = onto_ramps(ramps, canvas.at(x, y), x, y);
}

void dithered_glow(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour, float strength) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      float falloff = float(1 - std::sqrt(dx * dx + dy * dy));
      if (falloff > 0 && canvas.contains(x, y) && falloff * strength > bayer4(x, y)) canvas.at(x, y) = colour;
    }
}

PixelMask polygon_mask(int width, int height, const Path& path) {
  // Scan each row's centre line against the edges (even-odd), so a pixel is in exactly when
  // its centre is.
  PixelMask mask(width, height);
  std::vector<double> crossings;
  for (int y = 0; y < height; ++y) {
    double cy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < path.size(); ++i) {
      const Vec2& a = path[i];
      const Vec2& b = path[(i + 1) % path.size()];
      // Counting one end as inside makes a corner on the centre line count once and skips level
      // edges, so b.y - a.y is never zero.
      if ((a.y <= cy) != (b.y <= cy)) crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // A pair bounds a filled run, left end included and right end not: crossings at 2.5 and 5.5
    // fill x = 2, 3 and 4.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = std::max(0, int(std::ceil(crossings[k] - 0.5))); x < std::min(width, int(std::ceil(crossings[k + 1] - 0.5))); ++x)
        mask.set(x, y);
  }
  return mask;
}

// draw runs twice and must paint the same both times, since cover comes from the difference
// between the two results.
PixelMask stamp_hard(Canvas& canvas, const std::function<void(Canvas&)>& draw) {
  Canvas on_black(canvas.width(), canvas.height(), Rgb{0, 0, 0});
  Canvas on_white(canvas.width(), canvas.height(), Rgb{1, 1, 1});
  draw(on_black);
  draw(on_white);
  PixelMask footprint(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& b = on_black.at(x, y);
      const Rgb& w = on_white.at(x, y);
      // Over black a pixel holds colour * cover; over white, that plus (1 - cover).
      float cover = 1 - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;
      if (cover < 0.5f) continue;
      // Over black the colour is dimmed by its cover, so dividing restores it: 0.6 at cover 0.75
      // becomes 0.8.
      canvas.at(x, y) = b * (1 / cover);
      footprint.set(x, y);
    }
  return footprint;
}

void outline_outside(Canvas& canvas, const PixelMask& mask, Rgb colour, bool round_corners) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (mask(x, y)) continue;
      int sides = mask(x - 1, y) + mask(x + 1, y) + mask(x, y - 1) + mask(x, y + 1);
      int corners = mask(x - 1, y - 1) + mask(x + 1, y - 1) + mask(x - 1, y + 1) + mask(x + 1, y + 1);
      if (sides > 0 || (!round_corners && corners > 0)) canvas.blend(x, y, colour, 1);
    }
}

// Reads beyond the mask's border count as unset, so an object touching the border gets its rim
// there too.
void edge_facing(Canvas& canvas, const PixelMask& mask, int dx, int dy, Rgb colour) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask(x, y) && !mask(x + dx, y + dy)) canvas.blend(x, y, colour, 1);
}

}  // namespace picgen
