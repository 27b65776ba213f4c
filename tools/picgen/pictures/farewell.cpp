// The closing picture: a snowy night with a moon, pines and a lit cabin under falling
// snow, and "See you next issue!" with the date of issue 2.
#include <algorithm>
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr double kMoonX = 566, kMoonY = 84, kMoonR = 42;

// The caption block stands in the sky above this row; nothing of the landscape reaches it.
constexpr int kCaptionBottom = 252;

// One cold palette: the night ramp and the snow ramp meet in the same blues.
const ColourRamp& night_ramp() {
  static const ColourRamp r({hex(0x040716), hex(0x0C1440), hex(0x182A64), hex(0x34508E), hex(0x5A78B0)}, 9);
  return r;
}
const ColourRamp& snow_ramp() {
  static const ColourRamp r({hex(0x182A64), hex(0x3A5090), hex(0x7088C0), hex(0xB0C4EC), hex(0xF4F8FF)}, 8);
  return r;
}

Rgb night_sky(int x, int y) {
  double r = std::hypot(x + 0.5 - kMoonX, y + 0.5 - kMoonY);
  return night_ramp().dithered(float(y / 360.0 + std::exp(-r / 90) * 0.45), x, y);
}

void paint_moon(Canvas& c) {
  // Four shades, a hard rim, the grey seas set as blotches, the terminator to the lower left.
  static const ColourRamp moon({hex(0x8890A8), hex(0xC4C6C4), hex(0xEEEEDC), hex(0xFFFCEC)}, 5);
  for (int y = int(kMoonY - kMoonR - 1); y <= int(kMoonY + kMoonR + 1); ++y)
    for (int x = int(kMoonX - kMoonR - 1); x <= int(kMoonX + kMoonR + 1); ++x) {
      double dx = x + 0.5 - kMoonX, dy = y + 0.5 - kMoonY;
      double d = std::hypot(dx, dy);
      if (d > kMoonR) continue;
      float maria = smoothstep(0.5f, 0.62f, fbm(dx * 0.04 + 9, dy * 0.04, 4, 33));
      float lit = float(0.55 + 0.45 * ((dx * 0.5 - dy * 0.6) / kMoonR));
      c.at(x, y) = moon.dithered(lit - 0.35f * maria, x, y);
    }
}

Rgb snow(int x, int y, double top, float shade) {
  // Brightest at the crest, bluer down the slope; here and there a sparkle.
  if (hash_unit(x, y, 77) > 0.996f) return hex(0xFFFFFF);
  float t = shade * (1 - clamp01(float((y - top) / 140))) + 0.08f * fbm(x * 0.03, y * 0.06, 3, 8);
  return snow_ramp().dithered(t, x, y);
}

void paint_cabin(Canvas& c, double x, double base) {
  const double w = 70, h = 44;
  fill_polygon(c, rect_path(x - w / 2, base - h, x + w / 2, base), [&](double, double py) {
    int log = int((py - (base - h)) / 7);
    return log % 2 ? hex(0x4A2A18) : hex(0x5A3420);
  });
  fill_polygon(c, {{x - w / 2 - 12, base - h + 2}, {x, base - h - 38}, {x + w / 2 + 12, base - h + 2}}, hex(0x2A1A14));
  fill_polygon(c, {{x - w / 2 - 14, base - h + 2}, {x, base - h - 40}, {x + w / 2 + 14, base - h + 2}, {x + w / 2 + 8, base - h - 4},
                   {x, base - h - 32}, {x - w / 2 - 8, base - h - 4}}, hex(0xEAF0FF));
  c.fill_rect(int(x + 14), int(base - h - 34), int(x + 24), int(base - h - 12), hex(0x3A2A24));
  // Warm windows and their light on the snow.
  for (double wx : {x - 20, x + 14}) {
    fill_polygon(c, rect_path(wx - 8, base - 32, wx + 8, base - 16), hex(0xFFC860));
    stroke_line(c, {wx, base - 32}, {wx, base - 16}, 1.5, hex(0x4A2A18));
    stroke_line(c, {wx - 8, base - 24}, {wx + 8, base - 24}, 1.5, hex(0xE09040));
    dithered_glow(c, wx, base + 10, 26, 7, hex(0xE8B070), 0.9f);
  }
  fill_polygon(c, rect_path(x - 4, base - 30, x + 6, base), hex(0x2A160C));
  // Smoke curling from the chimney.
  for (int k = 0; k < 14; ++k) {
    double t = k / 13.0;
    double r = 5 + 12 * t;
    dithered_glow(c, x + 19 + 30 * t + 8 * std::sin(t * 6), base - h - 40 - 90 * t, r, r, hex(0x5A6A98), 0.5f * float(1 - t));
  }
}

}  // namespace

Canvas paint_farewell() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = night_sky(x, y);
  // Stars are single pixels; the brightest few get a hand-set cross.
  Prng stars(12);
  for (int i = 0; i < 300; ++i) {
    int x = int(stars.range(0, 640)), y = int(stars.range(0, 300));
    float mag = float(std::pow(stars.uniform(), 5));
    if (!c.contains(x, y)) continue;
    c.at(x, y) = night_ramp()[std::min(night_ramp().size() - 1, 4 + int(mag * 6))];
    if (mag > 0.5f) {
      c.at(x, y) = hex(0xFFFFFF);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.blend(x + dx, y + dy, night_ramp()[6], 1);
    }
  }
  paint_moon(c);
  // Far hills, the near drift, then trees and the cabin on the drift. The far hills sit
  // low enough, and their pines stay short enough, to leave the caption clear sky.
  auto far = [](double x) { return 338 - 36 * std::sin(x * 0.008 + 1) - 20 * fbm(x * 0.01, 0, 3, 2); };
  fill_below_crisp(c, far, 480, [&](int x, int y) { return snow(x, y, far(x + 0.5), 0.62f); });
  // Pines are set down hard-edged, as sprites (each painting draws the same trees).
  stamp_hard(c, [&](Canvas& s) {
    Prng rng(8);
    for (int i = 0; i < 50; ++i) {
      double x = rng.range(0, 640);
      double base = far(x) + 6;
      double height = std::min(rng.range(24, 46), base - kCaptionBottom - 6);
      pine_tree(s, x, base, height, hex(0x0E1A2A), hex(0x1E3040), 0.8f);
    }
  });
  auto near = [](double x) { return 384 - 30 * std::sin(x * 0.006 + 2.2) - 8 * fbm(x * 0.02, 1, 3, 4); };
  fill_below_crisp(c, near, 480, [&](int x, int y) { return snow(x, y, near(x + 0.5), 1.0f); });
  paint_cabin(c, 470, near(470) + 6);
  outline_outside(c, stamp_hard(c, [&](Canvas& s) {
    for (double x : {60.0, 110.0, 590.0, 620.0, 372.0}) {
      double base = near(x) + 8;
      pine_tree(s, x, base, std::min(110 + 40 * std::sin(x), base - kCaptionBottom - 8), hex(0x0A1420), hex(0x1A2A3A), 1);
    }
  }), hex(0x050A14));
  // Falling snow: single pixels far off, small hand-set crosses nearer the eye.
  Prng flakes(25);
  for (int i = 0; i < 420; ++i) {
    int x = int(flakes.range(0, 640)), y = int(flakes.range(0, 480));
    double size = std::pow(flakes.uniform(), 3);
    const Rgb& core = snow_ramp()[flakes.below(3) == 0 ? 6 : 7];
    c.blend(x, y, core, 1);
    if (size > 0.3) {
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.blend(x + dx, y + dy, snow_ramp()[5], 1);
    }
    if (size > 0.7) {
      for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) c.blend(x + dx, y + dy, snow_ramp()[5], 1);
    }
  }
  TextStyle title;
  title.scale = 5;
  title.smooth = true;
  title.spacing = 2;
  title.top = hex(0xFFFFFF);
  title.bottom = hex(0xFFD070);
  title.outline = 3;
  title.outline_colour = hex(0x1A1030);
  title.shadow_dx = 5, title.shadow_dy = 5;
  title.shadow_alpha = 0.5f;
  // The title's edges, outline and drop shadow set as whole pixels, not filtered soft.
  stamp_hard(c, [&](Canvas& s) {
    draw_text(s, 40, 24, "SEE YOU", title);
    draw_text(s, 40, 106, "NEXT ISSUE!", title);
  });
  TextStyle sub = plain(hex(0xA8D8FF), 2);
  sub.smooth = true;
  sub.outline = 2;
  sub.outline_colour = hex(0x0A1030);
  draw_text(c, 44, 196, "KIRNA 2 - SPRING 1996", sub);
  TextStyle sign = plain(hex(0xFFFFFF));
  sign.shadow_dx = sign.shadow_dy = 1;
  sign.shadow_alpha = 1;
  draw_text(c, 44, kCaptionBottom - 18, "Thanks for reading. Stay warm! - Ingrid & the team", sign);
  return c;
}

}  // namespace picgen
