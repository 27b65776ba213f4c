// Intro 1: the publisher's logo. A polar bear on an ice floe inside a frosted emblem, a
// snow crystal behind it, the northern lights over a still polar sea, and the lettering
// "POLAR BYTE PUBLISHING" in ice.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kSeaLevel = 360;
constexpr double kEmblemX = 320, kEmblemY = 170, kEmblemR = 104;

// One cold palette: the night ramp runs into the ice ramp, and the aurora's greens and
// violets are short ramps of their own, dithered over the night rather than added to it.
const ColourRamp& night_ramp() {
  static const ColourRamp r({hex(0x02030A), hex(0x061030), hex(0x0E2250), hex(0x1E4476)}, 7);
  return r;
}
const ColourRamp& ice_ramp() {
  static const ColourRamp r({hex(0x0A1E48), hex(0x1C5A8A), hex(0x4A8CC0), hex(0x9AC8E8), hex(0xF0F8FF)}, 8);
  return r;
}
const ColourRamp& green_ramp() {
  static const ColourRamp r({hex(0x0A3A3A), hex(0x169A6E), hex(0x40FFA0), hex(0xC0FFD8)}, 5);
  return r;
}
const ColourRamp& violet_ramp() {
  static const ColourRamp r({hex(0x1A1040), hex(0x4A2A8A), hex(0x8A50D0)}, 3);
  return r;
}

// Curtains of light hanging from a wavy lower edge, rays rising from it: how strong the
// light is (0..1) and how far above the edge it is.
float aurora(double x, double y, double& above) {
  double edge = 190 + 36 * std::sin(x * 0.011 + 0.5) + 18 * std::sin(x * 0.029 + 2.0);
  above = edge - y;
  float rays = float(std::pow(value_noise(x * 0.07 + y * 0.004, 0.5, 5), 2.0)) * 0.8f +
               0.35f * fbm(x * 0.02, y * 0.004, 3, 6);
  float fall = above >= 0 ? float(std::exp(-above / 90)) : float(std::exp(above / 7));
  return fall * rays * (0.5f + 0.8f * fbm(x * 0.006, 1, 3, 7));
}

// The aurora over a background shade: greens low in the curtain, violet at the top, and
// the night showing through where the light is thin.
Rgb under_aurora(Rgb background, double ax, double ay, int x, int y, float gain) {
  double above = 0;
  float light = aurora(ax, ay, above) * gain;
  if (light < 0.12f + 0.3f * bayer4(x + 2, y)) return background;
  bool violet = smoothstep(60, 160, float(above)) > bayer4(x, y + 1);
  return violet ? violet_ramp().dithered(light * 1.4f, x, y) : green_ramp().dithered(light * 1.3f, x, y);
}

Rgb night(int x, int y) {
  // A halo of the ramp's lighter shades round the emblem.
  double r = std::hypot(x + 0.5 - kEmblemX, y + 0.5 - kEmblemY);
  float t = float((y + 0.5) / kSeaLevel) * 0.75f + float(std::exp(-std::max(0.0, r - kEmblemR) / 60)) * 0.35f;
  return under_aurora(night_ramp().dithered(t, x, y), x + 0.5, y + 0.5, x, y, 0.9f);
}

void paint_stars(Canvas& c) {
  // Single pixels; the brightest few get a hand-set cross of the ice ramp.
  Prng rng(1995);
  for (int i = 0; i < 420; ++i) {
    int x = int(rng.range(0, 640)), y = int(rng.range(0, kSeaLevel - 20));
    float b = float(0.15 + 0.85 * std::pow(rng.uniform(), 4));
    c.blend(x, y, ice_ramp()[std::min(7, 3 + int(b * 5))], 1);
    if (b > 0.7f)
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.blend(x + dx, y + dy, ice_ramp()[3], 1);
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
  const ColourRamp& ice = ice_ramp();
  // Deep ice disc with its own small aurora, in dithered bands.
  for (int y = int(kEmblemY - kEmblemR); y <= int(kEmblemY + kEmblemR); ++y)
    for (int x = int(kEmblemX - kEmblemR); x <= int(kEmblemX + kEmblemR); ++x) {
      double d = std::hypot(x + 0.5 - kEmblemX, y + 0.5 - kEmblemY);
      if (d > kEmblemR) continue;
      float t = float((y - (kEmblemY - kEmblemR)) / (2 * kEmblemR));
      Rgb col = ice.dithered(0.05f + 0.2f * t, x, y);
      c.at(x, y) = under_aurora(col, (x - kEmblemX) * 2.5 + 300, (y - kEmblemY) * 2.2 + 200, x, y, 0.6f);
    }
  // The snow crystal, two shades up from the disc behind it.
  std::vector<Path> arms;
  for (int k = 0; k < 6; ++k) arms.push_back(transform(snow_crystal_arm(), k * M_PI / 3, kEmblemR * 0.86, {kEmblemX, kEmblemY}));
  arms.push_back(ellipse_path(kEmblemX, kEmblemY, 14, 14, 6));
  fill_contours(c, arms, [&](double x, double y) {
    float t = float((y - (kEmblemY - kEmblemR)) / (2 * kEmblemR));
    return ice.dithered(0.3f + 0.15f * t, int(x), int(y));
  });
  // Its hub is one flat shade, the centre of the emblem (and of the icon cut from it).
  fill_polygon(c, ellipse_path(kEmblemX, kEmblemY, 14, 14, 6), ice[3]);
  // Ice floe and the bear, lit from the upper left: hard-edged, shaded on the ice ramp,
  // outlined in the night's darkest blue, with a rim of light along the top and left.
  const Rgb outline = hex(0x040A20);
  Path floe = {{kEmblemX - 78, kEmblemY + 44}, {kEmblemX + 70, kEmblemY + 40}, {kEmblemX + 84, kEmblemY + 56},
               {kEmblemX - 86, kEmblemY + 60}};
  PixelMask floe_mask = polygon_mask(c.width(), c.height(), floe);
  Path bear = transform(polar_bear(), 0, 62, {kEmblemX + 4, kEmblemY + 18});
  PixelMask bear_mask = polygon_mask(c.width(), c.height(), bear);
  for (int y = int(kEmblemY + 38); y < int(kEmblemY + 62); ++y)
    for (int x = int(kEmblemX - 90); x < int(kEmblemX + 90); ++x)
      if (floe_mask(x, y)) c.at(x, y) = ice.dithered(0.95f - float(y - kEmblemY - 40) / 24, x, y);
  // The bear's shadow on the floe: the floe's shades, two steps down.
  for (int y = int(kEmblemY + 38); y < int(kEmblemY + 62); ++y)
    for (int x = int(kEmblemX - 90); x < int(kEmblemX + 90); ++x)
      if (floe_mask(x, y) && bear_mask(x - 4, y - 5)) c.at(x, y) = ice.dithered(0.45f - float(y - kEmblemY - 40) / 40, x, y);
  outline_outside(c, floe_mask, outline);
  for (int y = int(kEmblemY - 20); y < int(kEmblemY + 44); ++y)
    for (int x = int(kEmblemX - 60); x < int(kEmblemX + 70); ++x) {
      if (!bear_mask(x, y)) continue;
      float t = float((y - (kEmblemY - 6)) / 46);
      // A few short strokes of fur, a shade darker, on the lower half of the body.
      float fur = t > 0.35f && hash_unit(x / 2, y / 4, 71) < 0.1f ? 0.08f : 0;
      c.at(x, y) = ice.dithered(1.02f - 0.45f * t - fur, x, y);
    }
  outline_outside(c, bear_mask, outline);
  edge_facing(c, bear_mask, 0, -1, hex(0xFFFFFF));
  c.at(int(kEmblemX + 4 + 0.8 * 62), int(kEmblemY + 18 - 0.17 * 62)) = outline;  // eye
  for (int k = 0; k < 4; ++k)  // nose
    c.at(int(kEmblemX + 4 + 1.0 * 62) - k % 2, int(kEmblemY + 18 - 0.04 * 62) - k / 2) = outline;
  // Frosted bezel: a bright rim lit from the top left, dark below, on the ice ramp.
  for (int y = int(kEmblemY - kEmblemR - 10); y <= int(kEmblemY + kEmblemR + 10); ++y)
    for (int x = int(kEmblemX - kEmblemR - 10); x <= int(kEmblemX + kEmblemR + 10); ++x) {
      double dx = x + 0.5 - kEmblemX, dy = y + 0.5 - kEmblemY;
      double d = std::hypot(dx, dy);
      double inner = kEmblemR - 1, outer = kEmblemR + 9;
      if (d < inner || d > outer + 1) continue;
      if (d > outer) {
        c.at(x, y) = outline;
        continue;
      }
      double across = (d - inner) / (outer - inner);
      float light = float(-(dx + dy) / (d * 1.4142));
      float bevel = float(std::cos((across - 0.5) * M_PI));
      c.at(x, y) = ice.dithered(clamp01(0.45f + 0.75f * light * (across < 0.5 ? 1 : -1) * 0.8f + 0.3f * bevel), x, y);
    }
  // A glint on the rim, set pixel by pixel: a white core and a four-armed sparkle.
  const int gx = int(kEmblemX - 72), gy = int(kEmblemY - 72);
  for (int k = -12; k <= 12; ++k) {
    const Rgb& shade = std::abs(k) < 4 ? hex(0xFFFFFF) : (std::abs(k) < 8 ? ice[6] : ice[5]);
    c.at(gx + k, gy) = shade;
    c.at(gx, gy + k) = shade;
  }
  for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) c.at(gx + dx, gy + dy) = ice[6];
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
  // Hard-edged lettering: the ice type's outline and edges as whole pixels.
  stamp_hard(c, [&](Canvas& s) { draw_text_centred(s, 320, 284, "POLAR BYTE", title); });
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
      // The rule thins out by dither, not by fading.
      for (int y = 389; y < 391; ++y) {
        int x = int(x0 + (x1 - x0) * t);
        if (1 - t > bayer4(x, y)) c.at(x, y) = ice_ramp()[4];
      }
    }
  }
}

}  // namespace

Circle polar_byte_emblem() { return {kEmblemX, kEmblemY, kEmblemR + 9}; }

Canvas paint_polar_byte_logo() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y < kSeaLevel; ++y)
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = night(x, y);
  paint_stars(c);
  // Distant icebergs on the horizon, each a pair of facets: moonlit left, shaded right.
  const double bergs[][4] = {{40, 26, 70, 0.35}, {118, 12, 40, 0.6}, {528, 30, 80, 0.55}, {604, 16, 46, 0.4}};
  for (const auto& b : bergs) {
    double x = b[0], h = b[1], w = b[2], peak = x - w / 2 + w * b[3];
    Path left = {{x - w / 2, kSeaLevel + 1}, {peak - w * 0.12, kSeaLevel - h * 0.8}, {peak, kSeaLevel - h}, {peak + w * 0.05, kSeaLevel + 1}};
    Path right = {{peak, kSeaLevel - h}, {peak + w * 0.2, kSeaLevel - h * 0.7}, {x + w / 2, kSeaLevel + 1}, {peak + w * 0.05, kSeaLevel + 1}};
    fill_polygon(c, left, [](double x, double y) { return ice_ramp().dithered(0.75f - 0.35f * float((y - kSeaLevel + 30) / 30), int(x), int(y)); });
    fill_polygon(c, right, ice_ramp()[1]);
  }
  mirror_water(c, kSeaLevel, kPictureHeight, hex(0x02060E), 0.35f, 3);
  // The still sea's reflection back onto the picture's ramps.
  repaint_onto_ramps(c, kSeaLevel, kPictureHeight, {&night_ramp(), &ice_ramp(), &green_ramp(), &violet_ramp()});
  paint_emblem(c);
  paint_lettering(c);
  return c;
}

}  // namespace picgen
