// Gallery 6, Pogo Panic. A bright platformer: rolling hills under puffy clouds, grassy
// floating platforms, spinning coins, the hero bouncing on his pogo stick, a spiky foe,
// and the score, lives and coin counter.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

void paint_cloud(Canvas& c, double x, double y, double size) {
  const double puffs[][3] = {{-1.0, 0.2, 0.55}, {-0.45, -0.25, 0.7}, {0.2, -0.35, 0.8}, {0.8, 0.0, 0.6}, {0.1, 0.25, 0.6}};
  for (const auto& p : puffs) fill_disc(c, x + p[0] * size, y + p[1] * size + size * 0.12, p[2] * size, hex(0xB8D8F8));
  for (const auto& p : puffs) fill_disc(c, x + p[0] * size, y + p[1] * size, p[2] * size, hex(0xFFFFFF));
  fill_disc(c, x - 0.2 * size, y - 0.5 * size, 0.25 * size, hex(0xFFFFFF));
}

void paint_platform(Canvas& c, double x0, double y0, double x1, double y1) {
  // Checkered earth under a scalloped lawn.
  fill_polygon(c, rect_path(x0, y0 + 10, x1, y1), [&](double x, double y) {
    bool check = (int(std::floor((x - x0) / 16)) + int(std::floor((y - y0) / 16))) % 2 == 0;
    Rgb earth = check ? hex(0xC87A3A) : hex(0xB06A2E);
    if (hash_unit(int(x / 6), int(y / 6), 4) > 0.93f) earth = hex(0x8A5020);
    float shade = float(std::min(1.0, (y1 - y) / 24 + 0.55));
    return earth * shade;
  });
  fill_polygon(c, rect_path(x1 - 4, y0 + 10, x1, y1), hex(0x6A3A18));
  Path lawn = {{x0 - 2, y0 + 2}, {x1 + 2, y0 + 2}};
  for (double x = x1 + 2; x >= x0 - 2; x -= 4) {
    double k = (x - x0) / 16;
    lawn.push_back({x, y0 + 14 + 4 * std::fabs(std::sin(k * M_PI))});
  }
  fill_polygon(c, lawn, hex(0x3AB030));
  fill_polygon(c, rect_path(x0 - 2, y0, x1 + 2, y0 + 5), hex(0x8AF060));
  for (double x = x0 + 6; x < x1 - 6; x += 22) {
    stroke_line(c, {x, y0 + 2}, {x - 2, y0 - 5}, 2, hex(0x2A9A20));
    stroke_line(c, {x + 3, y0 + 2}, {x + 4, y0 - 6}, 2, hex(0x3AB030));
  }
}

void paint_coin(Canvas& c, double x, double y, double turn) {
  double w = 11 * std::fabs(std::cos(turn)) + 2;
  fill_ellipse(c, x + 1.5, y, w, 12, hex(0xB07010));
  fill_ellipse(c, x, y, w, 12, hex(0xFFC020));
  fill_ellipse(c, x, y, w * 0.7, 8.5, hex(0xE8A010));
  if (w > 6) c.fill_rect(int(x - 1.5), int(y - 5), int(x + 1.5), int(y + 5), hex(0xFFE070));
  fill_ellipse(c, x - w * 0.35, y - 5, w * 0.18, 3, hex(0xFFFFE0));
}

void paint_hero(Canvas& c, double x, double y) {
  // Pogo stick: spring, shaft, foot pegs, handlebar.
  const double foot = y + 92;
  stroke_line(c, {x, foot}, {x, foot - 10}, 4, hex(0x404048));
  Path spring;
  for (int k = 0; k <= 10; ++k) spring.push_back({x + (k % 2 ? 7 : -7), foot - 10 - k * 2.6});
  stroke_polyline(c, spring, 2.5, hex(0xC0C0D0));
  stroke_line(c, {x, foot - 36}, {x, y - 8}, 5, hex(0xE03030));
  stroke_line(c, {x - 16, foot - 38}, {x + 16, foot - 38}, 5, hex(0x404048));
  stroke_line(c, {x - 18, y - 8}, {x + 18, y - 8}, 5, hex(0x404048));
  fill_disc(c, x - 19, y - 8, 4, hex(0x2A2A2A));
  fill_disc(c, x + 19, y - 8, 4, hex(0x2A2A2A));
  // Legs and shoes on the pegs.
  stroke_line(c, {x - 10, y + 30}, {x - 14, foot - 40}, 8, hex(0x2A5AC0));
  stroke_line(c, {x + 10, y + 30}, {x + 14, foot - 40}, 8, hex(0x2A5AC0));
  fill_ellipse(c, x - 17, foot - 42, 9, 5, hex(0xF0F0F0));
  fill_ellipse(c, x + 17, foot - 42, 9, 5, hex(0xF0F0F0));
  // A round body, a big head, goggles and a grin.
  fill_disc(c, x, y + 22, 20, hex(0xFF8A20));
  fill_disc(c, x + 5, y + 17, 12, hex(0xFFB060));
  fill_disc(c, x, y - 26, 26, hex(0xFF8A20));
  fill_disc(c, x + 7, y - 33, 14, hex(0xFFB060));
  fill_polygon(c, {{x - 8, y - 50}, {x - 18, y - 70}, {x - 2, y - 52}}, hex(0xFF8A20));
  fill_polygon(c, {{x + 8, y - 50}, {x + 22, y - 68}, {x + 12, y - 48}}, hex(0xFF8A20));
  for (double ex : {-10.0, 10.0}) {
    fill_disc(c, x + ex, y - 30, 10, hex(0xFFFFFF));
    fill_disc(c, x + ex + 3, y - 29, 5, hex(0x1A1A3A));
    fill_disc(c, x + ex + 5, y - 31, 1.8, hex(0xFFFFFF));
  }
  Path grin;
  for (int k = 0; k <= 12; ++k) {
    double a = M_PI * (0.15 + 0.7 * k / 12.0);
    grin.push_back({x + 2 + std::cos(a) * 13, y - 18 + std::sin(a) * 7});
  }
  stroke_polyline(c, grin, 3, hex(0x7A2A10));
  // Hands on the grips.
  fill_disc(c, x - 18, y - 8, 6, hex(0xFFFFFF));
  fill_disc(c, x + 18, y - 8, 6, hex(0xFFFFFF));
  stroke_line(c, {x - 16, y + 10}, {x - 18, y - 4}, 6, hex(0xFF8A20));
  stroke_line(c, {x + 16, y + 10}, {x + 18, y - 4}, 6, hex(0xFF8A20));
}

void paint_spiky(Canvas& c, double x, double y) {
  Path star;
  for (int k = 0; k < 24; ++k) {
    double a = k * M_PI / 12, r = k % 2 ? 18 : 27;
    star.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
  }
  fill_polygon(c, star, hex(0x7A2AB0));
  fill_disc(c, x, y, 18, hex(0xA050E0));
  fill_disc(c, x + 5, y - 6, 8, hex(0xC890F8));
  fill_disc(c, x - 6, y - 2, 5, hex(0xFFFFFF));
  fill_disc(c, x + 6, y - 2, 5, hex(0xFFFFFF));
  fill_disc(c, x - 5, y - 1, 2.5, hex(0x000000));
  fill_disc(c, x + 5, y - 1, 2.5, hex(0x000000));
  stroke_line(c, {x - 10, y - 9}, {x - 3, y - 6}, 2.5, hex(0x2A0A40));
  stroke_line(c, {x + 10, y - 9}, {x + 3, y - 6}, 2.5, hex(0x2A0A40));
}

// Soft shapes set down as a sprite: hard edges and a one-pixel outline, as a pixel artist
// would draw a character.
void sprite(Canvas& c, const std::function<void(Canvas&)>& draw, Rgb outline) {
  outline_outside(c, stamp_hard(c, draw), outline);
}

void paint_hud(Canvas& c) {
  TextStyle s = plain(hex(0xFFFFFF), 2);
  s.smooth = true;
  s.outline = 2;
  s.outline_colour = hex(0x1A2A6A);
  s.shadow_dx = 3, s.shadow_dy = 3;
  s.shadow_alpha = 0.6f;
  draw_text(c, 16, 10, "SCORE", s);
  TextStyle digits = s;
  digits.top = hex(0xFFF080), digits.bottom = hex(0xFF9020);
  draw_text(c, 16, 44, "0012450", digits);
  sprite(c, [](Canvas& s) {
    for (int k = 0; k < 3; ++k) {
      double hx = 470 + k * 34, hy = 28;
      fill_disc(s, hx - 7, hy - 4, 9, hex(0xFF3050));
      fill_disc(s, hx + 7, hy - 4, 9, hex(0xFF3050));
      fill_polygon(s, {{hx - 15.5, hy}, {hx + 15.5, hy}, {hx, hy + 16}}, hex(0xFF3050));
      fill_disc(s, hx + 6, hy + 2, 5, hex(0xC81838));
      fill_disc(s, hx - 9, hy - 7, 3, hex(0xFFC0D0));
    }
  }, hex(0x5A0A1A));
  draw_text(c, 574, 14, "x3", s);
  sprite(c, [](Canvas& s) { paint_coin(s, 484, 70, 0); }, hex(0x6A3A08));
  draw_text(c, 504, 58, "x 27", s);
  TextStyle world = s;
  world.scale = 1;
  world.outline = 1;
  draw_text_centred(c, 320, 14, "WORLD 1-3  CANDY COAST", world);
}

// One bright palette: the sky ramp's light end is the clouds' shadow, the hills take the
// grass ramp, and outlines are each ramp's darkest shade.
const ColourRamp& sky_ramp() {
  static const ColourRamp r({hex(0x2A78E8), hex(0x5AA4F8), hex(0x9AD0FF), hex(0xD8F0FF), hex(0xFFFFF0)}, 9);
  return r;
}
const ColourRamp& hill_ramp() {
  static const ColourRamp r({hex(0x1E6A2A), hex(0x2A8A38), hex(0x4AB048), hex(0x7AD060), hex(0xB8EC98)}, 7);
  return r;
}

constexpr double kSunX = 560, kSunY = 120;

}  // namespace

Canvas paint_pogo_panic() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double r = std::hypot(x + 0.5 - kSunX, y + 0.5 - kSunY);
      // The sun: a pale disc, then rings of the ramp's lighter shades stepping down.
      float t = float(y) / 520 + float(std::max(0.0, 1 - r / 150)) * 0.5f;
      c.at(x, y) = r < 24 ? sky_ramp()[8] : sky_ramp().dithered(t, x, y);
    }
  for (auto [x, y, size] : {std::tuple{120.0, 120.0, 44.0}, {400.0, 80.0, 34.0}, {590.0, 190.0, 40.0}, {250.0, 210.0, 26.0}})
    sprite(c, [&](Canvas& s) { paint_cloud(s, x, y, size); }, hex(0x5A98E0));
  // Two ranges of hills, far ones paler, each with a darker line along its crest.
  auto far = [](double x) { return 300 - 60 * std::fabs(std::sin(x * 0.009 + 0.4)) - 20 * std::sin(x * 0.023); };
  fill_below_crisp(c, far, 480, [&](int x, int y) {
    if (y - far(x + 0.5) < 1.5) return hill_ramp()[2];
    return hill_ramp().dithered(0.75f - float(y - 240) / 900, x, y);
  });
  auto near = [](double x) { return 360 - 50 * std::fabs(std::sin(x * 0.012 + 1.7)); };
  fill_below_crisp(c, near, 480, [&](int x, int y) {
    if (y - near(x + 0.5) < 1.5) return hill_ramp()[0];
    // Little round bushes dot the near hills: a lit cap, a shaded underside.
    float n = fbm(x * 0.05, y * 0.05, 2, 6);
    if (n > 0.74f) return hill_ramp()[fbm(x * 0.05, (y + 3) * 0.05, 2, 6) > 0.74f ? 4 : 1];
    return hill_ramp().dithered(0.5f - float(y - 310) / 500, x, y);
  });
  for (auto [x0, y0, x1, y1] : {std::tuple{-10.0, 410.0, 260.0, 490.0}, {360.0, 430.0, 660.0, 490.0}, {300.0, 300.0, 460.0, 340.0},
                                {70.0, 220.0, 200.0, 256.0}, {500.0, 250.0, 610.0, 286.0}})
    sprite(c, [&](Canvas& s) { paint_platform(s, x0, y0, x1, y1); }, hex(0x3A1A08));
  // Coins along the hero's arc and over the platforms.
  sprite(c, [](Canvas& s) {
    for (int k = 0; k < 5; ++k) paint_coin(s, 300 + k * 34, 250 - 30 * std::sin(k * 0.7), k * 0.7);
    for (int k = 0; k < 3; ++k) paint_coin(s, 100 + k * 36, 190, k * 1.1 + 0.3);
    for (int k = 0; k < 2; ++k) paint_coin(s, 530 + k * 40, 220, k * 0.9 + 1.2);
  }, hex(0x6A3A08));
  sprite(c, [](Canvas& s) { paint_hero(s, 210, 270); }, hex(0x1A1020));
  // Bounce lines: white strokes, not part of him.
  for (int k = 0; k < 3; ++k) {
    const double x = 210, foot = 270 + 92;
    stroke_line(c, {x - 30 + k * 30, foot + 14 + (k == 1) * 6}, {x - 24 + k * 24, foot + 6 + (k == 1) * 6}, 2, hex(0xFFFFFF));
  }
  sprite(c, [](Canvas& s) { paint_spiky(s, 410, 272); }, hex(0x1A0A2A));
  // The HUD's lettering, outlines and drop shadows in whole pixels, like the sprites.
  stamp_hard(c, paint_hud);
  return c;
}

}  // namespace picgen
