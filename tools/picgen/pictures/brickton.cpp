// Gallery 3, Brickton. An isometric town: a river with bridges, streets laid out in blocks
// of different sizes, a square with a church, cottages, townhouses, shops and a mill,
// gardens, parks and trees, and the game's toolbar and money counter.
//
// No two neighbouring plots should look stamped from one tile: buildings come in five
// kinds, turn their roofs either way, take their walls and roofs from shared ramps, and
// the ground carries hand-set detail (flowers, hedges, paths, worn verges).
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kMapSize = 36;
constexpr double kTileW = 48, kTileH = 24;
constexpr double kOriginX = 320, kOriginY = -150;

enum class Ground { kGrass, kWater, kRoadI, kRoadJ, kCrossing, kBridge, kSquare };

double river_centre(int i) { return 13 + 3.2 * std::sin(i * 0.33) + 1.2 * std::sin(i * 0.9); }

// Streets at uneven spacing, as a town that grew: blocks of four to seven plots.
bool road_row(int i) {
  for (int r : {2, 8, 13, 19, 26, 31}) if (i == r) return true;
  return false;
}
bool road_column(int j) {
  for (int r : {3, 9, 14, 21, 27, 33}) if (j == r) return true;
  return false;
}
// The market square in front of the church.
bool square_plot(int i, int j) { return i >= 20 && i <= 22 && j >= 22 && j <= 24; }
constexpr int kChurchI = 21, kChurchJ = 25;

Ground ground_at(int i, int j) {
  bool water = std::fabs(j - river_centre(i)) < 1.3;
  bool ri = road_row(i), rj = road_column(j);
  if (water) return ri ? Ground::kBridge : Ground::kWater;
  if (square_plot(i, j)) return Ground::kSquare;
  if (ri && rj) return Ground::kCrossing;
  if (ri) return Ground::kRoadI;
  if (rj) return Ground::kRoadJ;
  return Ground::kGrass;
}

Vec2 corner(double i, double j, double height = 0) {
  return {kOriginX + (i - j) * kTileW / 2, kOriginY + (i + j) * kTileH / 2 - height};
}

Path diamond(double i, double j, double inset = 0, double height = 0) {
  return {corner(i + inset, j + inset, height), corner(i + 1 - inset, j + inset, height),
          corner(i + 1 - inset, j + 1 - inset, height), corner(i + inset, j + 1 - inset, height)};
}

// The town's shared ramps: every wall, roof, lawn and leaf picks its shades from these.
struct Ramps {
  ColourRamp grass{{hex(0x244A1A), hex(0x3E7228), hex(0x5E9A36), hex(0x9AC85A)}, 6};
  ColourRamp leaf{{hex(0x14300E), hex(0x2A5A1E), hex(0x4A8A2E), hex(0x9ACC50)}, 6};
  ColourRamp autumn{{hex(0x3A1A0A), hex(0x8A3A14), hex(0xD07A24), hex(0xF8C860)}, 6};
  ColourRamp water{{hex(0x102A5A), hex(0x1E5A9A), hex(0x4A9ADA), hex(0xC8ECFF)}, 6};
  ColourRamp asphalt{{hex(0x3A3C44), hex(0x5A5C62), hex(0x7A7C80)}, 4};
  ColourRamp cobble{{hex(0x5A4A3E), hex(0x9A8670), hex(0xD8C8A8)}, 5};
  ColourRamp plaster{{hex(0x6A5A4A), hex(0xB8A488), hex(0xF4E8D0)}, 6};
  ColourRamp brick{{hex(0x4A1E16), hex(0x8A3E2A), hex(0xC86E4A), hex(0xF0A878)}, 6};
  ColourRamp stone{{hex(0x3E4048), hex(0x7A7C80), hex(0xC4C4BC)}, 5};
  ColourRamp tile{{hex(0x3A120C), hex(0x8A2E1E), hex(0xD0603A), hex(0xF8A070)}, 6};
  ColourRamp slate{{hex(0x141C2E), hex(0x2E3E5E), hex(0x5A6E96), hex(0x98AACC)}, 6};
};
const Ramps& ramps() {
  static const Ramps r;
  return r;
}

// Fills a polygon with a ramp shade dithered per pixel.
void fill_ramp(Canvas& c, const Path& path, const ColourRamp& ramp, float t) {
  fill_polygon(c, path, [&](double x, double y) { return ramp.dithered(t, int(x), int(y)); });
}

Path diamond_box(double i0, double j0, double i1, double j1, double h) {
  return {corner(i0, j0, h), corner(i1, j0, h), corner(i1, j1, h), corner(i0, j1, h)};
}

void paint_ground(Canvas& c, int i, int j) {
  const Ramps& r = ramps();
  Ground g = ground_at(i, j);
  float v = hash_unit(i, j, 5);
  switch (g) {
    case Ground::kGrass: {
      // Each plot its own green, mottled with the next shade by the Bayer pattern.
      float base = 0.35f + 0.3f * v;
      fill_polygon(c, diamond(i, j), [&](double x, double y) {
        float n = fbm(x * 0.12, y * 0.24, 2, 8);
        return r.grass.dithered(base + 0.35f * (n - 0.5f), int(x), int(y));
      });
      break;
    }
    case Ground::kWater:
    case Ground::kBridge:
      fill_polygon(c, diamond(i, j), [&](double x, double y) {
        // Bands along the flow, crosshatched into each other, with whole-pixel glints.
        float w = fbm(x * 0.04, y * 0.16, 3, 12);
        int px = int(x), py = int(y);
        if (hash_unit(px / 3, py, 13) > 0.985f) return r.water[r.water.size() - 1];
        return r.water.dithered(0.15f + 0.6f * w, px, py);
      });
      break;
    case Ground::kSquare:
      fill_polygon(c, diamond(i, j), [&](double x, double y) {
        // Cobbles: a shade per stone, the joints one shade down.
        int px = int(x), py = int(y);
        int stone_x = (px + (py / 3 % 2) * 2) / 4, stone_y = py / 3;
        bool joint = (px + (py / 3 % 2) * 2) % 4 == 0 || py % 3 == 0;
        int shade = 1 + int(hash2(stone_x, stone_y, 17) % 3);
        return r.cobble[joint ? shade - 1 : shade];
      });
      break;
    default:
      fill_polygon(c, diamond(i, j), r.asphalt[0]);
      fill_polygon(c, diamond(i, j, 0.08), [&](double x, double y) {
        return r.asphalt.dithered(0.45f + 0.15f * hash_unit(int(x) / 2, int(y), 19), int(x), int(y));
      });
      break;
  }
  const Rgb paint = hex(0xF0E060);
  if (g == Ground::kRoadI || g == Ground::kBridge)
    for (double t = 0.1; t < 1; t += 0.5) stroke_line(c, corner(i + t, j + 0.5, g == Ground::kBridge ? 6 : 0), corner(i + t + 0.25, j + 0.5, g == Ground::kBridge ? 6 : 0), 1.5, paint);
  if (g == Ground::kRoadJ)
    for (double t = 0.1; t < 1; t += 0.5) stroke_line(c, corner(i + 0.5, j + t), corner(i + 0.5, j + t + 0.25), 1.5, paint);
  if (g == Ground::kCrossing)
    for (double t = 0.12; t < 0.9; t += 0.16) stroke_line(c, corner(i + t, j + 0.05), corner(i + t, j + 0.2), 2, hex(0xE8E8E0));
  if (g == Ground::kBridge) {
    // Stone deck and parapets over the water; the parapet's face takes the shade side.
    fill_ramp(c, {corner(i, j + 0.1, 6), corner(i + 1, j + 0.1, 6), corner(i + 1, j + 0.9, 6), corner(i, j + 0.9, 6)}, r.stone, 0.55f);
    fill_ramp(c, {corner(i, j + 0.9, 6), corner(i + 1, j + 0.9, 6), corner(i + 1, j + 0.9, 0), corner(i, j + 0.9, 0)}, r.stone, 0.15f);
    for (double t = 0.15; t < 1; t += 0.5) stroke_line(c, corner(i + t, j + 0.5, 6), corner(i + t + 0.25, j + 0.5, 6), 1.5, paint);
    stroke_line(c, corner(i, j + 0.1, 10), corner(i + 1, j + 0.1, 10), 2, r.stone[4]);
    stroke_line(c, corner(i, j + 0.9, 10), corner(i + 1, j + 0.9, 10), 2, r.stone[3]);
  }
  if (g == Ground::kGrass) {
    // River banks: a sandy rim on grass next to water.
    if (ground_at(i, j + 1) == Ground::kWater) stroke_line(c, corner(i, j + 1), corner(i + 1, j + 1), 3, hex(0xC8B078));
    if (ground_at(i, j - 1) == Ground::kWater) stroke_line(c, corner(i, j), corner(i + 1, j), 3, hex(0xC8B078));
    // Flowers and worn patches, a few pixels each, different on every plot.
    Prng rng(uint64_t(i) * 7919 + j);
    const Rgb flowers[] = {hex(0xF04040), hex(0xF8E040), hex(0xF8F8F0), hex(0xC060E0)};
    int count = rng.below(6);
    for (int k = 0; k < count; ++k) {
      Vec2 p = corner(i + rng.range(0.15, 0.85), j + rng.range(0.15, 0.85));
      c.blend(int(p.x), int(p.y), flowers[rng.below(4)], 1);
    }
  }
}

// An isometric box: the south-west face (towards j) in shade, the south-east face lit.
// Walls are flat shades (two steps apart), so only roofs and ground carry the dither.
void paint_box(Canvas& c, double i0, double j0, double i1, double j1, double h, const ColourRamp& wall, float t) {
  int lit = int(std::lround(clamp01(t) * (wall.size() - 1)));
  fill_polygon(c, {corner(i0, j1), corner(i1, j1), corner(i1, j1, h), corner(i0, j1, h)}, wall[std::max(0, lit - 2)]);
  fill_polygon(c, {corner(i1, j0), corner(i1, j1), corner(i1, j1, h), corner(i1, j0, h)}, wall[lit]);
  // The corner nearest the eye catches the light: one pixel column of the next shade up.
  stroke_line(c, corner(i1, j1), corner(i1, j1, h), 1, wall[std::min(wall.size() - 1, lit + 1)]);
}

// Windows as a row of panes on a face; a lit one is warm, a dark one shows the sky.
void windows(Canvas& c, double i0, double j0, double i1, double j1, double h, int storeys, int per_face, Prng& rng,
             double storey = 14) {
  for (int s = 0; s < storeys; ++s)
    for (int k = 0; k < per_face; ++k) {
      double t = (k + 0.3) / per_face, w = 0.45 / per_face, y = h - 11 - s * storey;
      if (y < 2) continue;
      Rgb glass = rng.uniform() < 0.3 ? hex(0xFFE080) : hex(0x3A5A7A);
      fill_polygon(c, {corner(i0 + (i1 - i0) * t, j1, y + 7), corner(i0 + (i1 - i0) * (t + w), j1, y + 7),
                       corner(i0 + (i1 - i0) * (t + w), j1, y), corner(i0 + (i1 - i0) * t, j1, y)}, glass * 0.85f);
      fill_polygon(c, {corner(i1, j0 + (j1 - j0) * t, y + 7), corner(i1, j0 + (j1 - j0) * (t + w), y + 7),
                       corner(i1, j0 + (j1 - j0) * (t + w), y), corner(i1, j0 + (j1 - j0) * t, y)}, glass);
    }
}

// A pitched roof over the box, its ridge along i or along j.
void pitched_roof(Canvas& c, double i0, double j0, double i1, double j1, double h, double rise, bool ridge_along_i,
                  const ColourRamp& roof, const ColourRamp& wall, float wall_t) {
  const Rgb ridge_line = roof[roof.size() - 1];
  if (ridge_along_i) {
    double jm = (j0 + j1) / 2;
    fill_ramp(c, {corner(i0, j0, h), corner(i0, jm, h + rise), corner(i1, jm, h + rise), corner(i1, j0, h)}, roof, 0.8f);
    fill_ramp(c, {corner(i0, j1, h), corner(i1, j1, h), corner(i1, jm, h + rise), corner(i0, jm, h + rise)}, roof, 0.35f);
    fill_ramp(c, {corner(i1, j0, h), corner(i1, j1, h), corner(i1, jm, h + rise)}, wall, wall_t);
    stroke_line(c, corner(i0, jm, h + rise), corner(i1, jm, h + rise), 1, ridge_line);
    // The eaves: one dark line where the shaded slope overhangs the wall.
    stroke_line(c, corner(i0, j1, h), corner(i1, j1, h), 1, roof[0]);
  } else {
    double im = (i0 + i1) / 2;
    fill_ramp(c, {corner(i0, j0, h), corner(im, j0, h + rise), corner(im, j1, h + rise), corner(i0, j1, h)}, roof, 0.75f);
    fill_ramp(c, {corner(i1, j0, h), corner(i1, j1, h), corner(im, j1, h + rise), corner(im, j0, h + rise)}, roof, 0.55f);
    fill_ramp(c, {corner(i0, j1, h), corner(i1, j1, h), corner(im, j1, h + rise)}, wall, wall_t - 0.3f);
    stroke_line(c, corner(im, j0, h + rise), corner(im, j1, h + rise), 1, ridge_line);
    stroke_line(c, corner(i1, j0, h), corner(i1, j1, h), 1, roof[0]);
  }
}

enum class Building { kCottage, kHipped, kTownhouse, kShop, kMill };

void paint_building(Canvas& c, int i, int j) {
  const Ramps& r = ramps();
  Prng rng(uint64_t(i) * 131 + j);
  // The kind depends on the neighbourhood: townhouses and shops near the square and the
  // main street, cottages on the edges, a mill or two by the water.
  double to_square = std::hypot(i - 21, j - 23);
  bool riverside = std::fabs(j - river_centre(i)) < 2.6;
  float roll = float(rng.uniform());
  Building kind = riverside && roll < 0.12f     ? Building::kMill
                  : to_square < 7 && roll < 0.4f ? Building::kTownhouse
                  : road_row(i - 1) || road_row(i + 1) ? (roll < 0.4f ? Building::kShop : Building::kCottage)
                  : roll < 0.4f                   ? Building::kHipped
                                                  : Building::kCottage;
  const ColourRamp* walls[] = {&r.plaster, &r.brick, &r.plaster, &r.stone};
  const ColourRamp& wall = *walls[rng.below(4)];
  const ColourRamp& roof = rng.below(3) == 0 ? r.slate : r.tile;
  float wall_t = float(rng.range(0.6, 0.9));
  double inset = rng.range(0.12, 0.22), i0 = i + inset, j0 = j + inset, i1 = i + 1 - inset, j1 = j + 1 - inset;
  // Garden with a hedge along its back edges.
  fill_ramp(c, diamond(i, j, 0.08), r.grass, 0.25f);
  stroke_line(c, corner(i + 0.08, j + 0.08, 2), corner(i + 0.92, j + 0.08, 2), 2, r.leaf[1]);
  stroke_line(c, corner(i + 0.08, j + 0.08, 2), corner(i + 0.08, j + 0.92, 2), 2, r.leaf[2]);
  switch (kind) {
    case Building::kCottage: {
      int storeys = 1 + rng.below(2);
      double h = 13.0 * storeys;
      paint_box(c, i0, j0, i1, j1, h, wall, wall_t);
      windows(c, i0, j0, i1, j1, h, storeys, 2, rng, 13);
      bool along_i = rng.below(2) == 0;
      pitched_roof(c, i0, j0, i1, j1, h, 10 + rng.below(5), along_i, roof, wall, wall_t);
      double ci = i0 + 0.2;
      paint_box(c, ci, j0 + 0.3, ci + 0.1, j0 + 0.4, h + 14, r.brick, 0.55f);
      break;
    }
    case Building::kHipped: {
      double h = 14, rise = 12;
      paint_box(c, i0, j0, i1, j1, h, wall, wall_t);
      windows(c, i0, j0, i1, j1, h, 1, 2, rng);
      Vec2 apex = corner((i0 + i1) / 2, (j0 + j1) / 2, h + rise);
      fill_ramp(c, {corner(i0, j0, h), corner(i1, j0, h), apex}, roof, 0.85f);
      fill_ramp(c, {corner(i0, j0, h), corner(i0, j1, h), apex}, roof, 0.7f);
      fill_ramp(c, {corner(i0, j1, h), corner(i1, j1, h), apex}, roof, 0.3f);
      fill_ramp(c, {corner(i1, j0, h), corner(i1, j1, h), apex}, roof, 0.55f);
      stroke_line(c, corner(i1, j1, h), apex, 1, roof[roof.size() - 1]);
      break;
    }
    case Building::kTownhouse: {
      // Narrow and tall, a flat roof behind a parapet, a roof-top tank.
      int storeys = 3 + rng.below(2);
      double h = 12.0 * storeys;
      i0 = i + 0.1, i1 = i + 0.9;
      paint_box(c, i0, j0, i1, j1, h, rng.below(2) ? r.brick : wall, wall_t);
      windows(c, i0, j0, i1, j1, h, storeys, 3, rng, 12);
      fill_polygon(c, diamond_box(i0, j0, i1, j1, h), r.stone[3]);
      fill_ramp(c, diamond_box(i0 + 0.06, j0 + 0.06, i1 - 0.06, j1 - 0.06, h), r.slate, 0.1f);
      paint_box(c, i0 + 0.2, j0 + 0.15, i0 + 0.35, j0 + 0.3, h + 7, r.stone, 0.6f);
      break;
    }
    case Building::kShop: {
      // Wide and low: a flat roof, a striped awning over the lit front and a sign.
      double h = 15;
      i0 = i + 0.08, i1 = i + 0.92, j0 = j + 0.08, j1 = j + 0.92;
      paint_box(c, i0, j0, i1, j1, h, r.plaster, 0.85f);
      fill_polygon(c, {corner(i1, j0 + 0.1, 5), corner(i1, j1 - 0.1, 5), corner(i1, j1 - 0.1, 10), corner(i1, j0 + 0.1, 10)}, hex(0xB8D8F0));
      const Rgb stripes[] = {hex(0xD03030), hex(0x2A8A4A), hex(0x3060C0), hex(0xE0A020)};
      Rgb stripe = stripes[rng.below(4)];
      for (int k = 0; k < 6; ++k) {
        double a = j0 + (j1 - j0) * k / 6.0, b = j0 + (j1 - j0) * (k + 1) / 6.0;
        fill_polygon(c, {corner(i1, a, 12), corner(i1, b, 12), corner(i1 + 0.12, b, 8), corner(i1 + 0.12, a, 8)},
                     k % 2 ? hex(0xF4F0E8) : stripe);
      }
      fill_ramp(c, diamond_box(i0, j0, i1, j1, h), r.stone, 0.5f);
      fill_polygon(c, {corner(i0 + 0.3, j1, h + 6), corner(i0 + 0.7, j1, h + 6), corner(i0 + 0.7, j1, h), corner(i0 + 0.3, j1, h)}, stripe);
      break;
    }
    case Building::kMill: {
      // A long brick shed with a saw-tooth roof and a tall chimney.
      double h = 18;
      i0 = i + 0.06, i1 = i + 0.94;
      paint_box(c, i0, j0, i1, j1, h, r.brick, 0.7f);
      windows(c, i0, j0, i1, j1, h, 1, 3, rng);
      for (int k = 0; k < 3; ++k) {
        double a = i0 + (i1 - i0) * k / 3.0, b = i0 + (i1 - i0) * (k + 1) / 3.0;
        fill_ramp(c, {corner(a, j0, h), corner(a, j1, h), corner(b, j1, h + 9), corner(b, j0, h + 9)}, r.slate, 0.6f);
        fill_ramp(c, {corner(b, j0, h), corner(b, j1, h), corner(b, j1, h + 9), corner(b, j0, h + 9)}, r.stone, 0.9f);
      }
      paint_box(c, i0 + 0.05, j0 + 0.05, i0 + 0.17, j0 + 0.17, h + 34, r.brick, 0.5f);
      break;
    }
  }
}

void paint_church(Canvas& c) {
  const Ramps& r = ramps();
  const double i0 = kChurchI + 0.1, i1 = kChurchI + 0.9, j0 = kChurchJ - 0.6, j1 = kChurchJ + 0.9;
  paint_box(c, i0, j0, i1, j1, 26, r.stone, 0.8f);
  Prng rng(99);
  windows(c, i0, j0, i1, j1, 26, 1, 3, rng, 14);
  pitched_roof(c, i0, j0, i1, j1, 26, 16, false, r.slate, r.stone, 0.8f);
  // The tower at the square's end, and its spire.
  const double ti0 = kChurchI + 0.3, ti1 = kChurchI + 0.7, tj0 = kChurchJ - 1.0, tj1 = kChurchJ - 0.6;
  paint_box(c, ti0, tj0, ti1, tj1, 62, r.stone, 0.85f);
  fill_polygon(c, {corner(ti0 + 0.1, tj1, 52), corner(ti0 + 0.25, tj1, 52), corner(ti0 + 0.25, tj1, 44), corner(ti0 + 0.1, tj1, 44)}, hex(0x1A1A24));
  Vec2 apex = corner((ti0 + ti1) / 2, (tj0 + tj1) / 2, 96);
  fill_ramp(c, {corner(ti0, tj1, 62), corner(ti1, tj1, 62), apex}, r.slate, 0.3f);
  fill_ramp(c, {corner(ti1, tj0, 62), corner(ti1, tj1, 62), apex}, r.slate, 0.7f);
  stroke_line(c, apex, apex + Vec2{0, -6}, 1, hex(0xE8C040));
  fill_disc(c, corner((ti0 + ti1) / 2, tj1, 56).x + 6, corner((ti0 + ti1) / 2, tj1, 56).y, 3, hex(0xF0E8C8));
}

// A round crown shaded on a ramp towards the light (up and left), outlined on its far side.
void crown(Canvas& c, double cx, double cy, double radius, const ColourRamp& ramp) {
  for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y)
    for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
      double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
      // Lumpy edge: clumps of leaves, not a compass circle.
      double edge = 1 + 0.12 * (hash_unit(int(std::atan2(dy, dx) * 3 + 10), int(radius), 61) - 0.5);
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > edge + 1.0 / radius) continue;
      if (d > edge) {
        if (dx + dy > -0.3) c.blend(x, y, ramp[0], 1);  // outline on the side away from the light
        continue;
      }
      float clump = hash_unit(int(x / 3), int(y / 3), 63) * 0.15f;
      float light = float(0.55 - 0.45 * dx - 0.5 * dy) * float(0.7 + 0.3 * (1 - d)) + clump;
      c.blend(x, y, ramp.dithered(light, x, y), 1);
    }
}

void paint_tree(Canvas& c, double i, double j, double size, Prng& rng) {
  const Ramps& r = ramps();
  Vec2 base = corner(i, j);
  fill_ellipse(c, base.x + 3, base.y, size * 0.9, size * 0.35, r.grass[0], 0.7f);
  stroke_line(c, base, base + Vec2{0, -size * 0.9}, std::max(2.0, size * 0.22), hex(0x4A2E18));
  int kind = rng.below(10);
  if (kind < 2) {
    // A conifer: stacked tiers, lit on the left.
    for (int k = 0; k < 3; ++k) {
      double top = base.y - size * (1.0 + 0.55 * (k + 1)), bottom = base.y - size * (0.4 + 0.55 * k);
      double half = size * (0.75 - 0.18 * k);
      fill_ramp(c, {{base.x, top}, {base.x, bottom}, {base.x - half, bottom}}, r.leaf, 0.5f);
      fill_ramp(c, {{base.x, top}, {base.x + half, bottom}, {base.x, bottom}}, r.leaf, 0.2f);
    }
  } else {
    crown(c, base.x, base.y - size * 1.3, size * 0.85, kind == 9 ? r.autumn : r.leaf);
  }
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
  Canvas c(kPictureWidth, kPictureHeight, ramps().grass[0]);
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
      if (j < 0 || j >= kMapSize) continue;
      if (i == kChurchI && j == kChurchJ) paint_church(c);
      bool church_plot = i == kChurchI && (j == kChurchJ || j == kChurchJ + 1);
      if (ground_at(i, j) != Ground::kGrass || church_plot) continue;
      float r = hash_unit(i, j, 31);
      bool park = hash_unit(i / 4, j / 4, 32) > 0.8f;
      Prng rng(uint64_t(i) * 977 + j);
      if (!park && r < 0.66f) {
        paint_building(c, i, j);
      } else {
        int trees = park ? 2 + rng.below(3) : 1 + rng.below(2);
        for (int k = 0; k < trees; ++k) paint_tree(c, i + rng.range(0.2, 0.8), j + rng.range(0.2, 0.8), rng.range(6, 12), rng);
      }
    }
  // The mayor's cursor over an empty plot.
  Path sel = diamond(9, 7, -0.02);
  stroke_polyline(c, {sel[0], sel[1], sel[2], sel[3], sel[0]}, 2.5, hex(0xFFF040));
  // Everything on the map back onto the town's ramps, so edges where two surfaces meet are
  // set as dithered pixels of the shades either side rather than as new blended colours.
  const Ramps& r = ramps();
  static const ColourRamp paint({hex(0x3A3010), hex(0xB8A030), hex(0xF0E060), hex(0xFFF8C0)}, 5);
  static const ColourRamp glass({hex(0x101A2A), hex(0x3A5A7A), hex(0xB8D8F0)}, 4);
  static const ColourRamp lamp({hex(0x6A4A10), hex(0xD8B048), hex(0xFFE080)}, 3);
  static const ColourRamp sand({hex(0x6A5A30), hex(0xC8B078), hex(0xF0E0B0)}, 3);
  repaint_onto_ramps(c, 42, 454,
                     {&r.grass, &r.leaf, &r.autumn, &r.water, &r.asphalt, &r.cobble, &r.plaster, &r.brick, &r.stone,
                      &r.tile, &r.slate, &paint, &glass, &lamp, &sand});
  paint_toolbar(c);
  return c;
}

}  // namespace picgen
