// Gallery 3, Brickton. An isometric town: a river with a bridge, a grid of streets,
// houses with pitched roofs, parks and trees, and the game's toolbar and money counter.
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kMapSize = 36;
constexpr double kTileW = 48, kTileH = 24;
constexpr double kOriginX = 320, kOriginY = -150;

enum class Ground { kGrass, kWater, kRoadI, kRoadJ, kCrossing, kBridge };

double river_centre(int i) { return 13 + 3.2 * std::sin(i * 0.33) + 1.2 * std::sin(i * 0.9); }

Ground ground_at(int i, int j) {
  bool water = std::fabs(j - river_centre(i)) < 1.3;
  bool road_i = i % 6 == 2, road_j = j % 7 == 3;
  if (water) return road_i ? Ground::kBridge : Ground::kWater;
  if (road_i && road_j) return Ground::kCrossing;
  if (road_i) return Ground::kRoadI;
  if (road_j) return Ground::kRoadJ;
  return Ground::kGrass;
}

Vec2 corner(double i, double j, double height = 0) {
  return {kOriginX + (i - j) * kTileW / 2, kOriginY + (i + j) * kTileH / 2 - height};
}

Path diamond(double i, double j, double inset = 0, double height = 0) {
  return {corner(i + inset, j + inset, height), corner(i + 1 - inset, j + inset, height),
          corner(i + 1 - inset, j + 1 - inset, height), corner(i + inset, j + 1 - inset, height)};
}

void paint_ground(Canvas& c, int i, int j) {
  Ground g = ground_at(i, j);
  float v = hash_unit(i, j, 5);
  switch (g) {
    case Ground::kGrass: {
      Rgb grass = lerp(hex(0x4E8A34), hex(0x6AA040), v);
      fill_polygon(c, diamond(i, j), [&](double x, double y) {
        return grass * (0.9f + 0.2f * fbm(x * 0.15, y * 0.3, 2, 8));
      });
      break;
    }
    case Ground::kWater:
    case Ground::kBridge:
      fill_polygon(c, diamond(i, j), [](double x, double y) {
        float w = fbm(x * 0.05, y * 0.2, 3, 12);
        Rgb col = lerp(hex(0x1E5A9A), hex(0x4A9ADA), w);
        float glint = smoothstep(0.7f, 0.78f, fbm(x * 0.1 + y * 0.1, y * 0.4, 2, 13));
        return lerp(col, hex(0xD0F0FF), glint * 0.7f);
      });
      break;
    default:
      fill_polygon(c, diamond(i, j), hex(0x5A5C60));
      fill_polygon(c, diamond(i, j, 0.08), hex(0x6E7074));
      break;
  }
  if (g == Ground::kRoadI || g == Ground::kBridge)
    for (double t = 0.1; t < 1; t += 0.5) stroke_line(c, corner(i + t, j + 0.5, 0), corner(i + t + 0.25, j + 0.5), 1.5, hex(0xF0E060));
  if (g == Ground::kRoadJ)
    for (double t = 0.1; t < 1; t += 0.5) stroke_line(c, corner(i + 0.5, j + t), corner(i + 0.5, j + t + 0.25), 1.5, hex(0xF0E060));
  if (g == Ground::kBridge) {
    // Deck and parapets over the water.
    fill_polygon(c, {corner(i, j + 0.1, 6), corner(i + 1, j + 0.1, 6), corner(i + 1, j + 0.9, 6), corner(i, j + 0.9, 6)}, hex(0x8A7A66));
    fill_polygon(c, {corner(i, j + 0.9, 6), corner(i + 1, j + 0.9, 6), corner(i + 1, j + 0.9, 0), corner(i, j + 0.9, 0)}, hex(0x5A4A3A));
    for (double t = 0.15; t < 1; t += 0.5) stroke_line(c, corner(i + t, j + 0.5, 6), corner(i + t + 0.25, j + 0.5, 6), 1.5, hex(0xF0E060));
    stroke_line(c, corner(i, j + 0.1, 10), corner(i + 1, j + 0.1, 10), 2, hex(0xC0B098));
    stroke_line(c, corner(i, j + 0.9, 10), corner(i + 1, j + 0.9, 10), 2, hex(0xC0B098));
  }
  // River banks: a sandy rim on grass next to water.
  if (g == Ground::kGrass) {
    if (ground_at(i, j + 1) == Ground::kWater)
      stroke_line(c, corner(i, j + 1), corner(i + 1, j + 1), 3, hex(0xC8B078));
    if (ground_at(i, j - 1) == Ground::kWater)
      stroke_line(c, corner(i, j), corner(i + 1, j), 3, hex(0xC8B078));
  }
}

void paint_box(Canvas& c, double i0, double j0, double i1, double j1, double h, Rgb wall) {
  // Two visible faces: south-west (i side, darker) and south-east.
  fill_polygon(c, {corner(i0, j1), corner(i1, j1), corner(i1, j1, h), corner(i0, j1, h)}, wall * 0.72f);
  fill_polygon(c, {corner(i1, j0), corner(i1, j1), corner(i1, j1, h), corner(i1, j0, h)}, wall);
}

void paint_house(Canvas& c, int i, int j) {
  Prng rng(uint64_t(i) * 131 + j);
  const Rgb walls[] = {hex(0xE8D8B8), hex(0xD89868), hex(0xC8C0B0), hex(0xF0E8D8), hex(0xB87858)};
  const Rgb roofs[] = {hex(0xB0402A), hex(0x6A4A3A), hex(0x3A5A8A), hex(0xC05A30), hex(0x505860)};
  Rgb wall = walls[rng.below(5)], roof = roofs[rng.below(5)];
  double inset = 0.16, i0 = i + inset, j0 = j + inset, i1 = i + 1 - inset, j1 = j + 1 - inset;
  int storeys = 1 + rng.below(3) / 2 + (hash_unit(i / 3, j / 3, 9) > 0.85f ? 1 : 0);
  double h = 14.0 * storeys;
  fill_polygon(c, diamond(i, j, 0.1), hex(0x3E6A2A));  // garden
  paint_box(c, i0, j0, i1, j1, h, wall);
  // Windows on both faces, lit at random.
  for (int s = 0; s < storeys; ++s)
    for (int k = 0; k < 2; ++k) {
      double t = 0.22 + k * 0.4, y = h - 11 - s * 14;
      Rgb glass = rng.uniform() < 0.3 ? hex(0xFFE080) : hex(0x3A5A7A);
      fill_polygon(c, {corner(i0 + (i1 - i0) * t, j1, y + 7), corner(i0 + (i1 - i0) * (t + 0.18), j1, y + 7),
                       corner(i0 + (i1 - i0) * (t + 0.18), j1, y), corner(i0 + (i1 - i0) * t, j1, y)}, glass);
      fill_polygon(c, {corner(i1, j0 + (j1 - j0) * t, y + 7), corner(i1, j0 + (j1 - j0) * (t + 0.18), y + 7),
                       corner(i1, j0 + (j1 - j0) * (t + 0.18), y), corner(i1, j0 + (j1 - j0) * t, y)}, glass * 0.85f);
    }
  // Pitched roof along i: ridge from (i0, jm) to (i1, jm).
  double jm = (j0 + j1) / 2, rise = 12;
  fill_polygon(c, {corner(i0, j1, h), corner(i1, j1, h), corner(i1, jm, h + rise), corner(i0, jm, h + rise)}, roof);
  fill_polygon(c, {corner(i1, j0, h), corner(i1, j1, h), corner(i1, jm, h + rise)}, wall * 0.9f);
  stroke_line(c, corner(i0, jm, h + rise), corner(i1, jm, h + rise), 1.2, roof * 1.3f);
  fill_polygon(c, {corner(i0, j0, h), corner(i0, jm, h + rise), corner(i1, jm, h + rise), corner(i1, j0, h)}, roof * 1.25f, 1);
  // A chimney.
  double ci = i0 + 0.2;
  paint_box(c, ci, jm + 0.05, ci + 0.12, jm + 0.17, h + rise + 6, hex(0x8A5040));
}

void paint_tree(Canvas& c, double i, double j, double size) {
  Vec2 base = corner(i, j);
  fill_ellipse(c, base.x + 3, base.y, size * 0.9, size * 0.35, hex(0x2A4A1A), 0.6f);
  stroke_line(c, base, base + Vec2{0, -size * 0.9}, size * 0.22, hex(0x5A3A1E));
  Vec2 crown = base + Vec2{0, -size * 1.3};
  fill_disc(c, crown.x, crown.y, size * 0.8, hex(0x2A5A1E));
  fill_disc(c, crown.x + size * 0.15, crown.y - size * 0.15, size * 0.6, hex(0x3E7A2A));
  fill_disc(c, crown.x + size * 0.3, crown.y - size * 0.3, size * 0.3, hex(0x6AAA40));
}

void paint_toolbar(Canvas& c) {
  c.vertical_ramp(0, 0, 640, 40, {{0, hex(0xC8C4B8)}, {1, hex(0x8A8678)}});
  c.fill_rect(0, 40, 640, 42, hex(0x3A3830));
  // Six tools: bulldoze, road, house (chosen), shop, tree, water.
  for (int k = 0; k < 6; ++k) {
    int x = 8 + k * 38;
    bool pressed = k == 2;
    c.fill_rect(x, 5, x + 32, 37, pressed ? hex(0x5A5850) : hex(0xF0ECE0));
    c.fill_rect(x + 2, 7, x + 32, 37, pressed ? hex(0xF0ECE0) : hex(0x5A5850));
    c.fill_rect(x + 2, 7, x + 30, 35, pressed ? hex(0x9A968A) : hex(0xB8B4A8));
  }
  // Icons: bulldozer blade, road, house, shop awning, tree, wave.
  c.fill_rect(14, 22, 34, 30, hex(0xE0A020));
  c.fill_rect(18, 16, 28, 22, hex(0xE0A020));
  c.fill_rect(12, 28, 16, 33, hex(0x303030));
  c.fill_rect(52, 10, 64, 34, hex(0x505050));
  c.fill_rect(57, 12, 59, 18, hex(0xF0E060));
  c.fill_rect(57, 24, 59, 30, hex(0xF0E060));
  fill_polygon(c, {{96, 11}, {106, 20}, {86, 20}}, hex(0xB0402A));
  c.fill_rect(89, 20, 103, 32, hex(0xE8D8B8));
  c.fill_rect(94, 25, 98, 32, hex(0x6A4A2A));
  c.fill_rect(124, 16, 146, 20, hex(0xD03030));
  c.fill_rect(126, 20, 144, 32, hex(0xE0E0D0));
  c.fill_rect(128, 23, 134, 30, hex(0x5080B0));
  fill_disc(c, 172, 18, 8, hex(0x3E7A2A));
  c.fill_rect(171, 24, 174, 33, hex(0x5A3A1E));
  for (int k = 0; k < 3; ++k) stroke_polyline(c, {{202, 14.0 + k * 7}, {207, 11.0 + k * 7}, {212, 14.0 + k * 7}, {217, 11.0 + k * 7}, {222, 14.0 + k * 7}}, 2, hex(0x2A6ABA));
  // Treasury, date and population.
  c.fill_rect(400, 7, 632, 35, hex(0x1A2018));
  c.fill_rect(402, 9, 630, 33, hex(0x0A120A));
  TextStyle lcd = plain(hex(0x70F070));
  draw_text(c, 410, 13, "$ 24,350", lcd);
  draw_text(c, 500, 13, "MAY 1996", plain(hex(0xE0E0A0)));
  draw_text(c, 580, 13, "3412", plain(hex(0x90C0FF)));
  // Status bar.
  c.vertical_ramp(0, 456, 640, 480, {{0, hex(0xB8B4A8)}, {1, hex(0x8A8678)}});
  c.fill_rect(0, 454, 640, 456, hex(0x3A3830));
  TextStyle status = plain(hex(0x1A1A14));
  draw_text(c, 10, 460, "BRICKTON - Riverside District", status);
  draw_text(c, 420, 460, "Happiness: 78%", status);
}

}  // namespace

Canvas paint_brickton() {
  Canvas c(kPictureWidth, kPictureHeight, hex(0x2A4A1E));
  // Back to front along the diagonals.
  for (int sum = 0; sum < 2 * kMapSize; ++sum)
    for (int i = 0; i < kMapSize; ++i) {
      int j = sum - i;
      if (j < 0 || j >= kMapSize) continue;
      paint_ground(c, i, j);
    }
  for (int sum = 0; sum < 2 * kMapSize; ++sum)
    for (int i = 0; i < kMapSize; ++i) {
      int j = sum - i;
      if (j < 0 || j >= kMapSize || ground_at(i, j) != Ground::kGrass) continue;
      float r = hash_unit(i, j, 31);
      bool park = hash_unit(i / 4, j / 4, 32) > 0.78f;
      if (!park && r < 0.62f) {
        paint_house(c, i, j);
      } else {
        Prng rng(uint64_t(i) * 977 + j);
        int trees = park ? 3 : 1;
        for (int k = 0; k < trees; ++k) paint_tree(c, i + rng.range(0.25, 0.75), j + rng.range(0.25, 0.75), rng.range(7, 11));
      }
    }
  // The mayor's cursor over an empty plot.
  Path sel = diamond(9, 8, -0.02);
  stroke_polyline(c, {sel[0], sel[1], sel[2], sel[3], sel[0]}, 2.5, hex(0xFFF040));
  paint_toolbar(c);
  return c;
}

}  // namespace picgen
