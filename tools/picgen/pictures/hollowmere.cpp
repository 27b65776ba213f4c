// Gallery 5, Tales of Hollowmere. A castle on an island in a mountain lake at sunset, the
// whole scene mirrored in the water, with the game's dialogue box and a portrait.
#include <cmath>
#include <iterator>
#include <tuple>

#include "pictures/pictures.h"
#include "raster/crags.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kWaterline = 262;
constexpr double kSunX = 470, kSunY = 168;

// One dusk palette for the whole scene: the sky's ramp runs from night blue to the sun's
// gold, and the rock, snow and castle stone take their lights from the same warm end.
const ColourRamp& sky_ramp() {
  static const ColourRamp r({hex(0x18225E), hex(0x40367E), hex(0x74488A), hex(0xB85E7E), hex(0xE87C68),
                             hex(0xFFB468), hex(0xFFD27A)},
                            12);
  return r;
}
const ColourRamp& rock_ramp() {
  static const ColourRamp r({hex(0x1E1838), hex(0x3E3062), hex(0x6E4E7E), hex(0xA8647E), hex(0xE08A78)}, 7);
  return r;
}
const ColourRamp& snow_ramp() {
  static const ColourRamp r({hex(0x6E6AA4), hex(0xA496CA), hex(0xE4C2D2), hex(0xFFEEDC)}, 5);
  return r;
}

Rgb sky(int x, int y) {
  // Bands of the ramp, joined by ordered dither rather than blended.
  float t = float(y + 0.5) / kWaterline;
  double r = std::hypot(x + 0.5 - kSunX, y + 0.5 - kSunY);
  t += float(std::exp(-r / 70) * 0.35);
  // Long clouds, lit from below: hard streaks with a crosshatched fringe.
  float n = fbm(x * 0.005, y * 0.03, 5, 91);
  float cloud = smoothstep(0.5f, 0.7f, n) * smoothstep(30, 80, float(y)) * smoothstep(210, 150, float(y));
  if (cloud > bayer4(x, y)) {
    float under = smoothstep(-2, 6, float(fbm(x * 0.005, (y + 4) * 0.03, 5, 91) - n) * 100);
    t = 0.2f + 0.75f * smoothstep(50, 210, float(y)) * (0.6f + 0.4f * under);
  }
  if (r < 20) return hex(0xFFF6D8);
  if (r < 23) return r - 20 < 3 * bayer4(x, y) ? hex(0xFFF6D8) : sky_ramp()[sky_ramp().size() - 1];
  return sky_ramp().dithered(t, x, y);
}

double mountain(double x, double base, double amp, double freq, uint32_t seed) {
  double n = fbm(x * freq, 1.5, 5, seed);
  double peak = 1 - std::fabs(value_noise(x * freq * 0.8, 7.5, seed + 1) * 2 - 1);
  return base - amp * (0.5 * n + 0.6 * peak * peak);
}

// The far range: named peaks, lit from the sun on the right, hazed at the foot.
CragRange far_range() {
  CragRange r;
  r.peaks = {{40, 120, 0.9}, {170, 185, 1.1}, {250, 150, 0.8}, {410, 95, 0.7}, {560, 170, 1.0}, {660, 120, 0.8}};
  r.foot_y = kWaterline - 40;
  r.seed = 3;
  r.rock = &rock_ramp();
  r.snow = &snow_ramp();
  r.haze = &sky_ramp();
  return r;
}

void paint_mountains(Canvas& c) {
  far_range().paint(c, kWaterline);
  // The nearer hills: two dark shades of the rock ramp, mottled by dither.
  const ColourRamp& rock = rock_ramp();
  fill_below_crisp(c, [](double x) { return mountain(x, kWaterline + 2, 90, 0.009, 7); }, kWaterline,
                   [&](int x, int y) {
                     float n = fbm(x * 0.03, y * 0.03, 3, 9);
                     float rim = smoothstep(3, 0, float(y - mountain(x + 0.5, kWaterline + 2, 90, 0.009, 7)));
                     return rock.dithered(0.02f + 0.22f * n + 0.2f * rim, x, y);
                   });
  // Dark forest on the near shore, with pine silhouettes along the skyline.
  fill_below_crisp(c, [](double x) { return kWaterline - 10 - 8 * fbm(x * 0.03, 0, 3, 11); }, kWaterline,
                   [](int, int) { return hex(0x1A1A2A); });
  // The pines are hard-edged silhouettes (each painting draws the same trees).
  stamp_hard(c, [](Canvas& s) {
    Prng rng(5);
    for (int i = 0; i < 80; ++i) {
      double x = rng.range(0, 640);
      if (x > 220 && x < 420) continue;
      pine_tree(s, x, kWaterline - 4, rng.range(18, 34), hex(0x141626), hex(0x2A2234));
    }
  });
}

// The castle is laid stone by stone: round towers shaded across their width on the rock
// ramp, courses of blocks with staggered joints, cone roofs on a violet ramp, lit windows
// with a hand-set glow, and one dark outline around the whole silhouette.
void paint_castle(Canvas& c) {
  static const ColourRamp stone({hex(0x3E3062), hex(0x7A5A7E), hex(0xC08C8C), hex(0xF0C4A8)}, 7);
  static const ColourRamp roof({hex(0x1E1838), hex(0x3A2A5E), hex(0x6A4A8E), hex(0xB07AB0)}, 5);
  const Rgb window = hex(0xFFE070), window_glow = hex(0xC8783C), flag = hex(0xE83A30), outline = hex(0x140E22);
  const int base = kWaterline - 6;
  PixelMask body(c.width(), c.height());
  auto stone_pixel = [&](int x, int y, double u, int course_offset) {
    // u: 0 at the shadowed left edge, 1 at the lit right. A course is 5 rows; its blocks
    // are 7 pixels long, every other course shifted by half a block.
    int row = (y - course_offset) / 5;
    bool mortar = (y - course_offset) % 5 == 4 || (x + (row & 1) * 3 + 7000) % 7 == 0;
    int shade = stone.index(float(0.04 + 0.9 * std::pow(u, 1.2)) + (hash2(x / 7, row, 41) % 3) * 0.04f, x, y);
    c.at(x, y) = stone[std::max(0, shade - (mortar ? 1 : 0))];
    body.set(x, y);
  };
  auto tower = [&](int x, int w, int top, int roof_h) {
    for (int y = top; y < base; ++y)
      for (int px = x - w / 2; px < x + w / 2; ++px) stone_pixel(px, y, (px + 0.5 - (x - w / 2)) / w, top);
    // The cone overhangs the wall a little; its light runs across it like the wall's.
    for (int y = top - roof_h; y <= top + 1; ++y) {
      double half = w * 0.62 * (y - (top - roof_h)) / roof_h;
      for (int px = int(std::lround(x - half)); px < int(std::lround(x + half)); ++px) {
        double u = half > 0 ? (px + 0.5 - (x - half)) / (2 * half) : 0.5;
        c.at(px, y) = roof.dithered(float(0.05 + 0.9 * u * u), px, y);
        body.set(px, y);
      }
    }
    for (int y = top - roof_h - 9; y < top - roof_h; ++y) c.at(x, y) = outline;
    for (int k = 0; k < 4; ++k)
      for (int px = x + 1; px < x + 8 - k * 2 + (k == 0 ? 0 : 1); ++px) c.at(px, top - roof_h - 9 + k) = flag;
    for (int k = 0; k < 3; ++k) {
      int wy = top + 10 + k * 16;
      if (wy > base - 10) break;
      for (int y = wy - 1; y < wy + 8; ++y)
        for (int px = x - 3; px < x + 3; ++px) c.at(px, y) = window_glow;
      for (int y = wy; y < wy + 7; ++y)
        for (int px = x - 2; px < x + 2; ++px) c.at(px, y) = y == wy ? window_glow : window;
    }
  };
  // Curtain wall with battlements, and its gate.
  for (int y = kWaterline - 40; y < base; ++y)
    for (int x = 262; x < 380; ++x) stone_pixel(x, y, 0.35 + 0.4 * (x - 262) / 118.0, kWaterline - 40);
  for (int x = 262; x < 380; x += 8)
    for (int y = kWaterline - 45; y < kWaterline - 40; ++y)
      for (int px = x; px < x + 4; ++px) stone_pixel(px, y, 0.55, kWaterline - 45);
  for (int y = kWaterline - 28; y < base; ++y) {
    int half = y < kWaterline - 22 ? (y - (kWaterline - 28)) * 8 / 6 : 8;
    for (int x = 316 - half; x < 316 + half; ++x) c.at(x, y) = hex(0x1A1020);
  }
  tower(270, 20, kWaterline - 78, 34);
  tower(372, 20, kWaterline - 70, 30);
  tower(318, 30, kWaterline - 118, 50);  // the keep
  tower(345, 14, kWaterline - 92, 26);
  tower(292, 14, kWaterline - 84, 24);
  outline_outside(c, body, outline);
  // Rocky island.
  fill_polygon(c, {{236, kWaterline + 1}, {250, kWaterline - 10}, {280, kWaterline - 8}, {360, kWaterline - 9},
                   {395, kWaterline - 6}, {410, kWaterline + 1}}, hex(0x2A2030));
}

void paint_water(Canvas& c) {
  mirror_water(c, kWaterline, 480, hex(0x1A2050), 0.25f, 17);
  // The reflection back onto the dusk palette, so the lake is dithered shades of the sky,
  // rock and snow above it rather than new blended colours; the lake's own blue below.
  static const ColourRamp lake({hex(0x0A0C20), hex(0x1A2050), hex(0x3A3C70)}, 4);
  static const ColourRamp window({hex(0x6A4A30), hex(0xC8783C), hex(0xFFE070)}, 4);
  repaint_onto_ramps(c, kWaterline, 480, {&sky_ramp(), &rock_ramp(), &snow_ramp(), &lake, &window});
  // The sun's path of glitter across the lake.
  Prng rng(11);
  for (int i = 0; i < 500; ++i) {
    double y = kWaterline + 2 + std::pow(rng.uniform(), 1.5) * 210;
    double spread = 6 + (y - kWaterline) * 0.45;
    double x = kSunX + (rng.uniform() - 0.5) * 2 * spread * rng.uniform();
    double len = 2 + (y - kWaterline) * 0.08 * rng.uniform();
    // Glints are whole pixels in the sky's two brightest golds.
    const Rgb& glint = sky_ramp()[sky_ramp().size() - 1 - int(rng.below(3) == 0)];
    c.fill_rect(int(x - len), int(y), int(x + len) + 1, int(y) + 1, glint);
  }
}

void paint_dialogue(Canvas& c) {
  const int x0 = 16, y0 = 372, x1 = 624, y1 = 468;
  static const ColourRamp panel({hex(0x080C26), hex(0x1A2A6A)}, 4);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) c.at(x, y) = panel.dithered(1 - float(y - y0) / (y1 - y0), x, y);
  c.fill_rect(x0, y0, x1, y0 + 2, hex(0xE8C060));
  c.fill_rect(x0, y1 - 2, x1, y1, hex(0x8A6A20));
  c.fill_rect(x0, y0, x0 + 2, y1, hex(0xE8C060));
  c.fill_rect(x1 - 2, y0, x1, y1, hex(0x8A6A20));
  c.fill_rect(x0 + 4, y0 + 4, x1 - 4, y0 + 5, hex(0x8A6A20));
  // Portrait: the ferrywoman in her hood.
  const int px = x0 + 10, py = y0 + 10;
  c.fill_rect(px, py, px + 76, py + 76, hex(0x2A1A10));
  for (int y = py + 2; y < py + 74; ++y)
    for (int x = px + 2; x < px + 74; ++x) c.at(x, y) = sky_ramp().dithered(0.9f - 0.6f * (y - py) / 72.0f, x, y);
  // The ferrywoman as a pixelled bust: hood and cloak on a green ramp lit from the sunset
  // on the right, her face on a skin ramp, features set pixel by pixel, one outline round.
  static const ColourRamp cloth({hex(0x101A0C), hex(0x22381E), hex(0x3A5A34), hex(0x5E7E48), hex(0x9AB070)}, 6);
  static const ColourRamp skin({hex(0x4A2418), hex(0x9A5840), hex(0xD8946E), hex(0xF4C8A0), hex(0xFFE8C8)}, 6);
  auto lit_from_right = [&](double x, double lo, double hi) { return float((x - lo) / (hi - lo)); };
  PixelMask bust = stamp_hard(c, [&](Canvas& s) {
    // Cloak, then the hood round the face, its opening in shadow.
    fill_polygon(s, {{px + 10, py + 76}, {px + 14, py + 30}, {px + 38, py + 8}, {px + 62, py + 30}, {px + 66, py + 76}},
                 [&](double x, double y) { return cloth.dithered(0.15f + 0.7f * lit_from_right(x, px + 10, px + 66), int(x), int(y)); });
    fill_ellipse(s, px + 38, py + 42, 18, 22, cloth[0]);
    fill_ellipse(s, px + 38, py + 43, 15, 19, skin[2]);
    fill_polygon(s, {{px + 24, py + 76}, {px + 38, py + 60}, {px + 52, py + 76}},
                 [&](double x, double y) { return cloth.dithered(0.35f + 0.4f * lit_from_right(x, px + 24, px + 52), int(x), int(y)); });
  });
  outline_outside(c, bust, hex(0x080C06));
  // The face shaded across from the left (shadow) to the right (sunlit), the brow shading
  // the eyes, hair showing under the hood.
  for (int y = py + 24; y < py + 63; ++y)
    for (int x = px + 22; x < px + 55; ++x) {
      double dx = (x + 0.5 - (px + 38)) / 15, dy = (y + 0.5 - (py + 43)) / 19;
      if (dx * dx + dy * dy > 1) continue;
      float t = float(0.45 + 0.4 * dx - 0.15 * dy - 0.25 * (dx * dx + dy * dy));
      c.at(x, y) = y < py + 30 ? cloth[1] : skin.dithered(t, x, y);
    }
  for (int x = px + 25; x < px + 52; ++x) c.at(x, py + 30) = skin[0];  // hair line under the hood
  for (int ex : {px + 31, px + 44}) {
    c.at(ex, py + 37) = c.at(ex + 1, py + 37) = c.at(ex + 2, py + 37) = skin[0];  // brow
    c.at(ex, py + 40) = c.at(ex + 1, py + 40) = hex(0x1A1010);                  // eye
    c.at(ex + 2, py + 40) = hex(0xF0F0E8);                                        // its gleam
  }
  for (int y = py + 42; y < py + 48; ++y) c.at(px + 39, y) = skin[1];  // the nose's shadow side
  c.at(px + 40, py + 48) = skin[1];
  for (int x = px + 34; x < px + 43; ++x) c.at(x, py + 53) = x == px + 34 || x == px + 42 ? skin[1] : hex(0x8A3A34);
  // A brooch at her throat.
  for (auto [dx, dy, shade] : {std::tuple{0, 0, 0xE8C060}, {1, 0, 0xFFF0A0}, {0, 1, 0x8A6A20}, {1, 1, 0xC09A3A}})
    c.at(px + 37 + dx, py + 66 + dy) = hex(uint32_t(shade));
  TextStyle name = plain(hex(0xFFD060));
  name.shadow_dx = name.shadow_dy = 1;
  name.shadow_alpha = 1;
  TextStyle line = plain(hex(0xF0F0E8));
  line.shadow_dx = line.shadow_dy = 1;
  line.shadow_alpha = 1;
  draw_text(c, x0 + 100, y0 + 12, "MAREN THE FERRYWOMAN", name);
  draw_text(c, x0 + 100, y0 + 34, "\"Hollowmere Keep has slept since the frost came.", line);
  draw_text(c, x0 + 100, y0 + 52, " Row with me at dusk, and mind the water - it", line);
  draw_text(c, x0 + 100, y0 + 70, " remembers every name ever spoken over it.\"", line);
  fill_polygon(c, {{x1 - 26, y1 - 16}, {x1 - 14, y1 - 16}, {x1 - 20, y1 - 9}}, hex(0xFFD060));
}

}  // namespace

Canvas paint_hollowmere() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y < kWaterline; ++y)
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = sky(x, y);
  paint_mountains(c);
  paint_castle(c);
  paint_water(c);
  // Reeds in the near corner.
  Prng rng(23);
  for (int i = 0; i < 40; ++i) {
    double x = rng.range(0, 120), h = rng.range(30, 90);
    stroke_line(c, {x, 372}, {x + rng.range(-8, 8), 372 - h}, 2, hex(0x101018));
  }
  fill_below(c, [](double x) { return 350 + 30 * std::sin(x * 0.01) + 14 * fbm(x * 0.04, 2, 3, 7); }, 480,
             [](double, double) { return hex(0x0E0E18); });
  paint_dialogue(c);
  draw_text(c, 14, 10, "TALES OF HOLLOWMERE", [] {
    TextStyle s = plain(hex(0xFFE8B0));
    s.shadow_dx = s.shadow_dy = 1;
    s.shadow_alpha = 0.8f;
    return s;
  }());
  return c;
}

}  // namespace picgen
