// The closing picture: a snowy night with a moon, pines and a lit cabin under falling
// snow, and "See you next issue!" with the date of issue 2.
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr double kMoonX = 500, kMoonY = 110, kMoonR = 44;

Rgb night_sky(double x, double y) {
  Rgb c = ramp({{0, hex(0x050818)}, {0.55f, hex(0x14245A)}, {1, hex(0x3A5A9A)}}, float(y / 330));
  double r = std::hypot(x - kMoonX, y - kMoonY);
  c += hex(0x8AA8E0) * float(std::exp(-r / 110) * 0.5);
  return c;
}

void paint_moon(Canvas& c) {
  for (int y = int(kMoonY - kMoonR - 1); y <= int(kMoonY + kMoonR + 1); ++y)
    for (int x = int(kMoonX - kMoonR - 1); x <= int(kMoonX + kMoonR + 1); ++x) {
      double dx = x + 0.5 - kMoonX, dy = y + 0.5 - kMoonY;
      double d = std::hypot(dx, dy);
      if (d > kMoonR + 1) continue;
      float maria = smoothstep(0.5f, 0.62f, fbm(dx * 0.04 + 9, dy * 0.04, 4, 33));
      Rgb col = lerp(hex(0xFFFBE8), hex(0xC8C8C0), maria);
      col = col * float(0.8 + 0.2 * std::sqrt(std::max(0.0, 1 - d * d / (kMoonR * kMoonR))));
      c.blend(x, y, col, clamp01(float(kMoonR - d + 0.5)));
    }
  glow(c, kMoonX, kMoonY, kMoonR * 2.2, hex(0xC0D0FF), 0.35f);
}

Rgb snow(double x, double y, double top) {
  // Bluish in shade, brighter on the moon side; sparkles here and there.
  float t = clamp01(float((y - top) / 120));
  Rgb c = lerp(hex(0xD8E4FF), hex(0x6A80B8), t);
  if (hash_unit(int(x), int(y), 77) > 0.996f) c = hex(0xFFFFFF);
  return c * (0.92f + 0.12f * fbm(x * 0.03, y * 0.06, 3, 8));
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
    glow(c, wx, base - 24, 40, hex(0xFFA040), 0.35f);
    fill_ellipse(c, wx, base + 10, 22, 6, hex(0xFFC070), 0.25f);
  }
  fill_polygon(c, rect_path(x - 4, base - 30, x + 6, base), hex(0x2A160C));
  // Smoke curling from the chimney.
  for (int k = 0; k < 14; ++k) {
    double t = k / 13.0;
    fill_disc(c, x + 19 + 30 * t + 8 * std::sin(t * 6), base - h - 40 - 90 * t, 5 + 12 * t, hex(0xA0A8C0), 0.14f * float(1 - t));
  }
}

}  // namespace

Canvas paint_farewell() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.shade(night_sky);
  Prng stars(12);
  for (int i = 0; i < 300; ++i) {
    double x = stars.range(0, 640), y = stars.range(0, 300);
    c.add(int(x), int(y), hex(0xE0E8FF), float(0.2 + 0.8 * std::pow(stars.uniform(), 5)));
  }
  paint_moon(c);
  // Far hills, the near drift, then trees and the cabin on the drift.
  auto far = [](double x) { return 322 - 36 * std::sin(x * 0.008 + 1) - 20 * fbm(x * 0.01, 0, 3, 2); };
  fill_below(c, far, 480, [&](double x, double y) { return snow(x, y, far(x)) * 0.7f; });
  Prng rng(8);
  for (int i = 0; i < 50; ++i) {
    double x = rng.range(0, 640);
    pine_tree(c, x, far(x) + 6, rng.range(24, 46), hex(0x0E1A2A), hex(0x1E3040), 0.8f);
  }
  auto near = [](double x) { return 380 - 30 * std::sin(x * 0.006 + 2.2) - 8 * fbm(x * 0.02, 1, 3, 4); };
  fill_below(c, near, 480, [&](double x, double y) { return snow(x, y, near(x)); });
  paint_cabin(c, 470, near(470) + 6);
  for (double x : {60.0, 110.0, 590.0, 620.0, 372.0})
    pine_tree(c, x, near(x) + 8, 110 + 40 * std::sin(x), hex(0x0A1420), hex(0x1A2A3A), 1);
  // Falling snow, big flakes nearer the eye.
  Prng flakes(25);
  for (int i = 0; i < 420; ++i) {
    double x = flakes.range(0, 640), y = flakes.range(0, 480);
    double r = 0.6 + 2.6 * std::pow(flakes.uniform(), 3);
    fill_disc(c, x, y, r, hex(0xFFFFFF), float(0.5 + 0.4 * flakes.uniform()));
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
  draw_text(c, 40, 40, "SEE YOU", title);
  draw_text(c, 40, 124, "NEXT ISSUE!", title);
  TextStyle sub = plain(hex(0xA8D8FF), 2);
  sub.smooth = true;
  sub.outline = 2;
  sub.outline_colour = hex(0x0A1030);
  draw_text(c, 44, 216, "KIRNA 2 - SPRING 1996", sub);
  TextStyle sign = plain(hex(0xFFFFFF));
  sign.shadow_dx = sign.shadow_dy = 1;
  sign.shadow_alpha = 1;
  draw_text(c, 44, 250, "Thanks for reading. Stay warm! - Ingrid & the team", sign);
  return c;
}

}  // namespace picgen
