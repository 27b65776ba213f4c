// Gallery 5, Tales of Hollowmere. A castle on an island in a mountain lake at sunset, the
// whole scene mirrored in the water, with the game's dialogue box and a portrait.
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kWaterline = 262;
constexpr double kSunX = 470, kSunY = 168;

Rgb sky(double x, double y) {
  Rgb c = ramp({{0, hex(0x1E2A6A)}, {0.4f, hex(0x6A4A8A)}, {0.75f, hex(0xE07A6A)}, {1, hex(0xFFC870)}},
               float(y / kWaterline));
  // Long clouds lit from below by the sun.
  float n = fbm(x * 0.005, y * 0.03, 5, 91);
  float cloud = smoothstep(0.5f, 0.72f, n) * smoothstep(30, 80, float(y)) * smoothstep(210, 150, float(y));
  Rgb lit = lerp(hex(0x5A3A6A), hex(0xFFB080), smoothstep(60, 200, float(y)));
  c = lerp(c, lit, cloud * 0.85f);
  double r = std::hypot(x - kSunX, y - kSunY);
  c += hex(0xFFB060) * float(std::exp(-r / 80) * 0.7);
  if (r < 22) c = lerp(c, hex(0xFFF4D0), clamp01(float(22 - r)));
  return c;
}

double mountain(double x, double base, double amp, double freq, uint32_t seed) {
  double n = fbm(x * freq, 1.5, 5, seed);
  double peak = 1 - std::fabs(value_noise(x * freq * 0.8, 7.5, seed + 1) * 2 - 1);
  return base - amp * (0.5 * n + 0.6 * peak * peak);
}

void paint_mountains(Canvas& c) {
  // Named peaks (x, height, steepness), roughened with noise.
  auto far_ridge = [](double x) {
    const double peaks[][3] = {{40, 120, 0.9}, {170, 185, 1.1}, {250, 150, 0.8}, {410, 95, 0.7}, {560, 170, 1.0}, {660, 120, 0.8}};
    double h = 10;
    for (const auto& p : peaks) h = std::max(h, p[1] - std::fabs(x - p[0]) * p[2]);
    return kWaterline - 40 - h - 14 * (fbm(x * 0.04, 0.5, 4, 3) - 0.5) - 4 * value_noise(x * 0.3, 1, 4);
  };
  fill_below(c, far_ridge, kWaterline, [&](double x, double y) {
    // Slopes facing the sun (falling to the right) glow; snow lies on the upper slopes.
    double slope = (far_ridge(x + 6) - far_ridge(x - 6)) / 12;
    float gully = (fbm(x * 0.035 + y * 0.02, y * 0.035, 4, 4) - 0.5f) * 2.2f;
    float sunward = smoothstep(-0.9f, 0.9f, float(slope) + gully);
    double top = far_ridge(x);
    float snow = smoothstep(18, 6, float(y - top) + 10 * fbm(x * 0.06, y * 0.06, 3, 5)) * smoothstep(190, 150, float(top));
    Rgb rock = lerp(hex(0x4A3A6A), hex(0xC07A7A), sunward);
    Rgb snowc = lerp(hex(0x9A90C8), hex(0xFFE0D0), sunward);
    rock = lerp(rock, snowc, snow);
    return lerp(rock, hex(0xD08A80), clamp01(float(y - 120) / 200));
  });
  fill_below(c, [](double x) { return mountain(x, kWaterline + 2, 90, 0.009, 7); }, kWaterline,
             [](double x, double y) { return lerp(hex(0x3A2A4A), hex(0x6A4050), fbm(x * 0.03, y * 0.03, 3, 9) * 0.6f); });
  // Dark forest on the near shore, with pine silhouettes along the skyline.
  fill_below(c, [](double x) { return kWaterline - 10 - 8 * fbm(x * 0.03, 0, 3, 11); }, kWaterline,
             [](double, double) { return hex(0x1A1A2A); });
  Prng rng(5);
  for (int i = 0; i < 80; ++i) {
    double x = rng.range(0, 640);
    if (x > 220 && x < 420) continue;
    pine_tree(c, x, kWaterline - 4, rng.range(18, 34), hex(0x141626), hex(0x2A2234));
  }
}

void paint_castle(Canvas& c) {
  const Rgb stone_lit = hex(0xD8A890), stone_dark = hex(0x6A5068), roof = hex(0x3A2A5A);
  auto tower = [&](double x, double w, double top, double roof_h) {
    fill_polygon(c, rect_path(x - w / 2, top, x, kWaterline - 6), stone_dark);
    fill_polygon(c, rect_path(x, top, x + w / 2, kWaterline - 6), stone_lit);
    Path cone = {{x - w * 0.62, top + 1}, {x + w * 0.62, top + 1}, {x, top - roof_h}};
    fill_polygon(c, cone, [&](double px, double) { return px > x ? hex(0x6A4A8A) : roof; });
    stroke_line(c, {x, top - roof_h}, {x, top - roof_h - 9}, 1, hex(0x302030));
    fill_polygon(c, {{x, top - roof_h - 9}, {x + 8, top - roof_h - 7}, {x, top - roof_h - 5}}, hex(0xE03030));
    for (int k = 0; k < 3; ++k) {
      double wy = top + 10 + k * 16;
      if (wy > kWaterline - 16) break;
      fill_polygon(c, rect_path(x - 2, wy, x + 2, wy + 7), hex(0xFFD060));
      glow(c, x, wy + 3, 8, hex(0xFFA040), 0.3f);
    }
  };
  // Curtain wall with battlements.
  fill_polygon(c, rect_path(262, kWaterline - 40, 380, kWaterline - 6), stone_dark);
  fill_polygon(c, rect_path(262, kWaterline - 40, 380, kWaterline - 36), stone_lit);
  for (double x = 262; x < 380; x += 8) fill_polygon(c, rect_path(x, kWaterline - 45, x + 4, kWaterline - 40), stone_dark);
  fill_polygon(c, {{308, kWaterline - 6}, {308, kWaterline - 22}, {316, kWaterline - 28}, {324, kWaterline - 22}, {324, kWaterline - 6}}, hex(0x1A1020));
  tower(270, 20, kWaterline - 78, 34);
  tower(372, 20, kWaterline - 70, 30);
  tower(318, 30, kWaterline - 118, 50);  // the keep
  tower(345, 14, kWaterline - 92, 26);
  tower(292, 14, kWaterline - 84, 24);
  // Rocky island.
  fill_polygon(c, {{236, kWaterline + 1}, {250, kWaterline - 10}, {280, kWaterline - 8}, {360, kWaterline - 9},
                   {395, kWaterline - 6}, {410, kWaterline + 1}}, hex(0x2A2030));
}

void paint_water(Canvas& c) {
  mirror_water(c, kWaterline, 480, hex(0x1A2050), 0.25f, 17);
  // The sun's path of glitter across the lake.
  Prng rng(11);
  for (int i = 0; i < 500; ++i) {
    double y = kWaterline + 2 + std::pow(rng.uniform(), 1.5) * 210;
    double spread = 6 + (y - kWaterline) * 0.45;
    double x = kSunX + (rng.uniform() - 0.5) * 2 * spread * rng.uniform();
    double len = 2 + (y - kWaterline) * 0.08 * rng.uniform();
    stroke_line(c, {x - len, y}, {x + len, y}, 1, hex(0xFFE0A0), float(0.3 + 0.5 * rng.uniform()));
  }
}

void paint_dialogue(Canvas& c) {
  const int x0 = 16, y0 = 372, x1 = 624, y1 = 468;
  c.blur_rect(x0, y0, x1, y1, 3);
  for (int y = y0; y < y1; ++y)
    c.fill_rect(x0, y, x1, y + 1, lerp(hex(0x1A2A6A), hex(0x0A0E2A), float(y - y0) / (y1 - y0)), 0.85f);
  c.fill_rect(x0, y0, x1, y0 + 2, hex(0xE8C060));
  c.fill_rect(x0, y1 - 2, x1, y1, hex(0x8A6A20));
  c.fill_rect(x0, y0, x0 + 2, y1, hex(0xE8C060));
  c.fill_rect(x1 - 2, y0, x1, y1, hex(0x8A6A20));
  c.fill_rect(x0 + 4, y0 + 4, x1 - 4, y0 + 5, hex(0x8A6A20));
  // Portrait: the ferrywoman in her hood.
  const int px = x0 + 10, py = y0 + 10;
  c.fill_rect(px, py, px + 76, py + 76, hex(0x2A1A10));
  c.vertical_ramp(px + 2, py + 2, px + 74, py + 74, {{0, hex(0xE09060)}, {1, hex(0x5A3A5A)}});
  fill_polygon(c, {{px + 10, py + 76}, {px + 14, py + 30}, {px + 38, py + 8}, {px + 62, py + 30}, {px + 66, py + 76}}, hex(0x3A5A3A));
  fill_ellipse(c, px + 38, py + 42, 15, 19, hex(0xE8B890));
  fill_polygon(c, {{px + 22, py + 36}, {px + 38, py + 20}, {px + 54, py + 36}, {px + 50, py + 28}, {px + 38, py + 18}, {px + 26, py + 28}}, hex(0x2A4A2A));
  fill_disc(c, px + 32, py + 40, 2, hex(0x2A2020));
  fill_disc(c, px + 44, py + 40, 2, hex(0x2A2020));
  stroke_line(c, {px + 33, py + 52}, {px + 43, py + 52}, 1.5, hex(0xA05050));
  fill_polygon(c, {{px + 24, py + 76}, {px + 38, py + 60}, {px + 52, py + 76}}, hex(0x8A6A40));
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
  c.shade_rows(0, kWaterline, sky);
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
