// Intro 1: the publisher's logo. A polar bear on an ice floe inside a frosted emblem, a
// snow crystal behind it, the northern lights over a still polar sea, and the lettering
// "POLAR BYTE PUBLISHING" in ice.
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kSeaLevel = 360;
constexpr double kEmblemX = 320, kEmblemY = 170, kEmblemR = 104;

// Curtains of light hanging from a wavy lower edge, rays rising from it.
Rgb aurora(double x, double y) {
  double edge = 190 + 36 * std::sin(x * 0.011 + 0.5) + 18 * std::sin(x * 0.029 + 2.0);
  double above = edge - y;
  float rays = float(std::pow(value_noise(x * 0.07 + y * 0.004, 0.5, 5), 2.0)) * 0.8f +
               0.35f * fbm(x * 0.02, y * 0.004, 3, 6);
  float fall = above >= 0 ? float(std::exp(-above / 90)) : float(std::exp(above / 7));
  float strength = fall * rays * (0.5f + 0.8f * fbm(x * 0.006, 1, 3, 7));
  Rgb colour = lerp(hex(0x40FFA0), hex(0x8040D0), smoothstep(0, 160, float(above)));
  return colour * strength;
}

Rgb night(double x, double y) {
  Rgb c = ramp({{0, hex(0x02030A)}, {0.6f, hex(0x071230)}, {1, hex(0x12284A)}}, float(y / kSeaLevel));
  return c + aurora(x, y) * 0.9f;
}

void paint_stars(Canvas& c) {
  Prng rng(1995);
  for (int i = 0; i < 420; ++i) {
    double x = rng.range(0, 640), y = rng.range(0, kSeaLevel - 20);
    float b = float(0.15 + 0.85 * std::pow(rng.uniform(), 4));
    c.add(int(x), int(y), hex(0xD8E8FF), b);
    if (b > 0.7f) glow(c, x, y, 5, hex(0xD8E8FF), 0.4f);
  }
}

Path snow_crystal_arm() {
  // One of six arms, pointing up from the origin, with two pairs of side branches.
  return {{-0.035, 0},  {-0.035, -0.42}, {-0.2, -0.56}, {-0.17, -0.6},  {-0.035, -0.5}, {-0.035, -0.68},
          {-0.15, -0.8}, {-0.12, -0.84}, {-0.03, -0.76}, {0, -1.0},     {0.03, -0.76},  {0.12, -0.84},
          {0.15, -0.8},  {0.035, -0.68}, {0.035, -0.5}, {0.17, -0.6},  {0.2, -0.56},   {0.035, -0.42},
          {0.035, 0}};
}

Path polar_bear() {
  // Side view facing right, in units of half the body length.
  return {{1.02, -0.02}, {0.96, -0.12}, {0.8, -0.22}, {0.74, -0.32}, {0.66, -0.3}, {0.64, -0.24},
          {0.48, -0.2},  {0.2, -0.34},  {-0.2, -0.36}, {-0.55, -0.32}, {-0.8, -0.22}, {-0.9, -0.1},
          {-0.86, 0.05}, {-0.82, 0.36}, {-0.62, 0.38}, {-0.6, 0.2},  {-0.5, 0.14},  {-0.42, 0.36},
          {-0.24, 0.38}, {-0.22, 0.14}, {0.22, 0.12},  {0.3, 0.36},  {0.48, 0.38},  {0.48, 0.14},
          {0.56, 0.34},  {0.74, 0.36},  {0.7, 0.06},  {0.86, 0.04},  {0.98, 0.05}};
}

void paint_emblem(Canvas& c) {
  glow(c, kEmblemX, kEmblemY, kEmblemR * 1.8, hex(0x3080C0), 0.35f);
  // Deep ice disc with its own small aurora.
  for (int y = int(kEmblemY - kEmblemR); y <= int(kEmblemY + kEmblemR); ++y)
    for (int x = int(kEmblemX - kEmblemR); x <= int(kEmblemX + kEmblemR); ++x) {
      double d = std::hypot(x + 0.5 - kEmblemX, y + 0.5 - kEmblemY);
      if (d > kEmblemR) continue;
      float t = float((y - (kEmblemY - kEmblemR)) / (2 * kEmblemR));
      Rgb col = lerp(hex(0x0A1E48), hex(0x1C5A8A), t);
      col += aurora((x - kEmblemX) * 2.5 + 300, (y - kEmblemY) * 2.2 + 200) * 0.6f;
      c.blend(x, y, col, clamp01(float(kEmblemR - d + 0.5)));
    }
  // The snow crystal, pale and large behind the bear.
  std::vector<Path> arms;
  for (int k = 0; k < 6; ++k) arms.push_back(transform(snow_crystal_arm(), k * M_PI / 3, kEmblemR * 0.86, {kEmblemX, kEmblemY}));
  arms.push_back(ellipse_path(kEmblemX, kEmblemY, 14, 14, 6));
  fill_contours(c, arms, [](double, double) { return hex(0xA8D8FF); }, 0.28f);
  // Ice floe and the bear, lit from the upper left.
  Path floe = {{kEmblemX - 78, kEmblemY + 44}, {kEmblemX + 70, kEmblemY + 40}, {kEmblemX + 84, kEmblemY + 56},
               {kEmblemX - 86, kEmblemY + 60}};
  fill_polygon(c, floe, [](double, double y) { return lerp(hex(0xF0F8FF), hex(0x7AB0D8), float((y - kEmblemY - 40) / 20)); });
  Path bear = transform(polar_bear(), 0, 62, {kEmblemX + 4, kEmblemY + 18});
  fill_polygon(c, transform(bear, 0, 1, {4, 5}), hex(0x061430), 0.5f);
  fill_polygon(c, bear, [](double x, double y) {
    float t = float((y - (kEmblemY - 6)) / 46);
    return lerp(hex(0xFFFFFF), hex(0x9AC0E0), t) * (0.95f + 0.05f * float(std::sin(x * 0.3)));
  });
  fill_disc(c, kEmblemX + 4 + 0.8 * 62, kEmblemY + 18 - 0.17 * 62, 2.2, hex(0x0A1430));
  fill_disc(c, kEmblemX + 4 + 1.0 * 62, kEmblemY + 18 - 0.04 * 62, 2.8, hex(0x0A1430));
  // Frosted bezel: a bright rim lit from the top left, dark below.
  for (int y = int(kEmblemY - kEmblemR - 10); y <= int(kEmblemY + kEmblemR + 10); ++y)
    for (int x = int(kEmblemX - kEmblemR - 10); x <= int(kEmblemX + kEmblemR + 10); ++x) {
      double dx = x + 0.5 - kEmblemX, dy = y + 0.5 - kEmblemY;
      double d = std::hypot(dx, dy);
      double inner = kEmblemR - 1, outer = kEmblemR + 9;
      float cover = clamp01(float(d - inner + 0.5)) * clamp01(float(outer - d + 0.5));
      if (cover <= 0) continue;
      double across = (d - inner) / (outer - inner);
      float light = float(-(dx + dy) / (d * 1.4142));
      float bevel = float(std::cos((across - 0.5) * M_PI));
      Rgb col = lerp(hex(0x5A7A9A), hex(0xF0FAFF), clamp01(0.5f + 0.5f * light * (across < 0.5 ? 1 : -1) * 0.8f + 0.25f * bevel));
      c.blend(x, y, col, cover);
    }
  // A glint on the rim.
  glow(c, kEmblemX - 72, kEmblemY - 72, 26, hex(0xFFFFFF), 0.8f);
  stroke_line(c, {kEmblemX - 86, kEmblemY - 72}, {kEmblemX - 58, kEmblemY - 72}, 1.5, hex(0xFFFFFF), 0.8f);
  stroke_line(c, {kEmblemX - 72, kEmblemY - 86}, {kEmblemX - 72, kEmblemY - 58}, 1.5, hex(0xFFFFFF), 0.8f);
}

void paint_lettering(Canvas& c) {
  TextStyle title;
  title.scale = 5;
  title.smooth = true;
  title.spacing = 2;
  title.top = hex(0xFFFFFF);
  title.bottom = hex(0x4AA0E8);
  title.outline = 3;
  title.outline_colour = hex(0x0A1A3A);
  title.shadow_dx = 0, title.shadow_dy = 6;
  title.shadow_colour = hex(0x60C0FF);
  title.shadow_alpha = 0.25f;
  draw_text_centred(c, 320, 284, "POLAR BYTE", title);
  TextStyle sub = plain(hex(0xA8E0FF), 2);
  sub.smooth = true;
  sub.spacing = 10;
  sub.top = hex(0xE0F4FF);
  sub.bottom = hex(0x70B8E8);
  draw_text_centred(c, 320, 374, "PUBLISHING", sub);
  // Thin rules either side of the sub line.
  const int w = text_width("PUBLISHING", sub) / 2 + 16;
  for (int side : {-1, 1}) {
    double x0 = 320 + side * w, x1 = 320 + side * (w + 120);
    for (int k = 0; k < 120; ++k) {
      double t = k / 120.0;
      c.fill_rect(int(x0 + (x1 - x0) * t), 389, int(x0 + (x1 - x0) * t) + 1, 391, hex(0x70B8E8), float(1 - t));
    }
  }
}

}  // namespace

Circle polar_byte_emblem() { return {kEmblemX, kEmblemY, kEmblemR + 9}; }

Canvas paint_polar_byte_logo() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.shade_rows(0, kSeaLevel, night);
  paint_stars(c);
  // Distant icebergs on the horizon, each a pair of facets: moonlit left, shaded right.
  const double bergs[][4] = {{40, 26, 70, 0.35}, {118, 12, 40, 0.6}, {528, 30, 80, 0.55}, {604, 16, 46, 0.4}};
  for (const auto& b : bergs) {
    double x = b[0], h = b[1], w = b[2], peak = x - w / 2 + w * b[3];
    Path left = {{x - w / 2, kSeaLevel + 1}, {peak - w * 0.12, kSeaLevel - h * 0.8}, {peak, kSeaLevel - h}, {peak + w * 0.05, kSeaLevel + 1}};
    Path right = {{peak, kSeaLevel - h}, {peak + w * 0.2, kSeaLevel - h * 0.7}, {x + w / 2, kSeaLevel + 1}, {peak + w * 0.05, kSeaLevel + 1}};
    fill_polygon(c, left, [](double, double y) { return lerp(hex(0x9AC8E8), hex(0x4A7AA8), float((y - kSeaLevel + 30) / 30)); });
    fill_polygon(c, right, hex(0x2A4A78));
  }
  mirror_water(c, kSeaLevel, kPictureHeight, hex(0x02060E), 0.35f, 3);
  paint_emblem(c);
  paint_lettering(c);
  return c;
}

}  // namespace picgen
