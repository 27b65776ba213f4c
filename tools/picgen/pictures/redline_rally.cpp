// Gallery 4, Redline Rally '96. A rally car on a mountain road at dusk, seen from behind:
// layered ridges against the afterglow, a curving road in perspective with rumble strips,
// roadside pines and posts, and the speedometer, lap time and position.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/pictures.h"
#include "raster/crags.h"
#include "raster/noise.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr double kHorizon = 218;
constexpr double kFocal = 300;
constexpr double kCameraHeight = 1.6;
constexpr double kRoadHalfWidth = 4.2;
const Rgb kHaze = hex(0xD07060);

// The road bends right as it climbs away; x offset of the centre line at depth z.
double road_centre(double z) { return 0.009 * z * z - 0.9; }

double screen_y(double z) { return kHorizon + kCameraHeight * kFocal / z; }
double screen_x(double world_x, double z) { return 320 + (world_x) * kFocal / z; }

// One dusk palette: the sky ramp's warm end lights the rock, the snow and the car's paint.
const ColourRamp& sky_ramp() {
  static const ColourRamp r({hex(0x1A1040), hex(0x3E1E5E), hex(0x7A3068), hex(0xC4505C), hex(0xEE7A5A),
                             hex(0xFFB060), hex(0xFFDC8A)},
                            12);
  return r;
}
const ColourRamp& rock_ramp() {
  static const ColourRamp r({hex(0x261434), hex(0x4E2450), hex(0x7E3A5E), hex(0xB85A66), hex(0xE8866E)}, 7);
  return r;
}
const ColourRamp& snow_ramp() {
  static const ColourRamp r({hex(0x8A5E96), hex(0xC08AB0), hex(0xF0BCB4), hex(0xFFE4C8)}, 5);
  return r;
}

constexpr double kSunX = 470, kSunY = 205;

Rgb sky(int x, int y) {
  double r = std::hypot(x + 0.5 - kSunX, y + 0.5 - kSunY);
  if (r < 24) return hex(0xFFF4CC);
  float t = float((y + 0.5) / kHorizon) * 0.85f + float(std::exp(-r / 60)) * 0.4f;
  // Long cloud streaks, hard-edged, darker than the glow behind them and lit underneath.
  float streak = fbm(x * 0.004, y * 0.05, 4, 61);
  float cloud = smoothstep(0.55f, 0.72f, streak) * float(std::clamp(1 - std::fabs(y - 110) / 70, 0.0, 1.0));
  if (cloud > bayer4(x, y)) t = 0.18f + 0.5f * float(y / kHorizon) + (fbm(x * 0.004, (y + 3) * 0.05, 4, 61) < streak ? 0.15f : 0);
  return sky_ramp().dithered(t, x, y);
}

double ridge(double x, double base, double amp, double freq, uint32_t seed) {
  double n = fbm(x * freq, 0.5, 5, seed);
  double sharp = 1 - std::fabs(value_noise(x * freq * 0.7, 3.5, seed + 1) * 2 - 1);
  return base - amp * (n * 0.6 + sharp * 0.5);
}

Rgb ground(double x, double y) {
  // Asphalt and verge on ramps of their own, already warmed by the low sun; the stripes
  // and kerbs are flat colours.
  static const ColourRamp asphalt({hex(0x241E2A), hex(0x40363E), hex(0x5E4E52), hex(0x7E6A66)}, 6);
  static const ColourRamp verge({hex(0x1E2014), hex(0x3A3A1E), hex(0x5E5226), hex(0x8A7034)}, 6);
  const int px = int(x), py = int(y);
  double z = kCameraHeight * kFocal / (y - kHorizon);
  double centre = road_centre(z);
  double wx = (x - 320) * z / kFocal;  // world x of this pixel
  double d = wx - centre;
  bool light_band = int(std::floor(z / 3.0)) % 2 == 0;
  Rgb c;
  double ad = std::fabs(d);
  if (ad < kRoadHalfWidth) {
    float t = (light_band ? 0.5f : 0.42f) + hash_unit(px / 2, py, 3) * 0.08f;
    // Tyre-polished lines.
    if (std::fabs(ad - 1.8) < 0.5) t -= 0.12f;
    c = asphalt.dithered(t, px, py);
    if (ad < 0.12 && int(std::floor(z / 2.5)) % 2 == 0) c = hex(0xD8C8B0);
  } else if (ad < kRoadHalfWidth + 0.7) {
    c = int(std::floor(z / 1.5)) % 2 ? hex(0xB81C20) : hex(0xE8D0C0);
  } else {
    float n = fbm(wx * 0.6, z * 0.6, 3, 71);
    c = verge.dithered(0.3f + 0.45f * n + (light_band ? 0.08f : 0), px, py);
  }
  // Haze towards the horizon, set by ordered dither: the distance falls away in steps.
  // The first stretch of road stays clear of it.
  float haze = float(1 - std::exp(-std::max(0.0, z - 18) / 80));
  if (haze > bayer4(px, py)) return sky_ramp().dithered(0.38f + 0.2f * haze, px, py);
  return c;
}

void paint_roadside(Canvas& c) {
  // Far to near so near sprites overlap far ones.
  for (double z = 120; z >= 6; z -= 3) {
    double centre = road_centre(z);
    double y = screen_y(z);
    double s = kFocal / z;
    float haze = float(1 - std::exp(-z / 90));
    for (double side : {-1.0, 1.0}) {
      double post_x = screen_x(centre + side * (kRoadHalfWidth + 1.2), z);
      Rgb post = lerp(hex(0xE8E0D0), kHaze * 0.8f, haze);
      c.fill_rect(int(post_x - 0.08 * s), int(y - 1.0 * s), int(post_x + 0.08 * s) + 1, int(y), post);
      c.fill_rect(int(post_x - 0.08 * s), int(y - 0.95 * s), int(post_x + 0.08 * s) + 1, int(y - 0.8 * s), lerp(hex(0xE02020), kHaze, haze));
      if (int(z) % 9 < 3 && z > 15) {
        double tree_x = screen_x(centre + side * (kRoadHalfWidth + 4 + hash_unit(int(z), int(side), 4) * 6), z);
        double h = s * (5 + hash_unit(int(z), int(side), 5) * 4);
        pine_tree(c, tree_x, y, h, lerp(hex(0x0E1A14), kHaze * 0.6f, haze), lerp(hex(0x3A3A1E), kHaze * 0.8f, haze));
      }
    }
  }
}

void paint_car(Canvas& c) {
  const double cx = 300, base = 442;
  // Shadow, tyres, body, glass, spoiler.
  fill_ellipse(c, cx, base + 2, 130, 16, hex(0x000000), 0.55f);
  for (double side : {-1.0, 1.0}) {
    fill_polygon(c, rect_path(cx + side * 118 - 22, base - 52, cx + side * 118 + 22, base), hex(0x141414));
    for (int k = 0; k < 4; ++k) c.fill_rect(int(cx + side * 118 - 20), int(base - 48 + k * 12), int(cx + side * 118 + 20), int(base - 44 + k * 12), hex(0x262626));
  }
  Path body = {{cx - 140, base - 20}, {cx + 140, base - 20}, {cx + 144, base - 70}, {cx + 128, base - 104},
               {cx - 128, base - 104}, {cx - 144, base - 70}};
  // The paint on a ramp of six reds, the sunset caught in the upper panel as its lightest.
  static const ColourRamp paint({hex(0x3A0810), hex(0x7A1414), hex(0xC42A22), hex(0xF04A30), hex(0xFF9A70), hex(0xFFD8A8)}, 7);
  fill_polygon(c, body, [&](double x, double y) {
    float t = float((y - (base - 104)) / 84);
    return paint.dithered(0.72f - 0.55f * t + (t < 0.3f ? (0.3f - t) * 0.9f : 0), int(x), int(y));
  });
  // White livery stripes and the bumper.
  fill_polygon(c, {{cx - 30, base - 104}, {cx - 14, base - 104}, {cx - 14, base - 20}, {cx - 30, base - 20}}, hex(0xF0F0F0), 0.9f);
  fill_polygon(c, {{cx + 14, base - 104}, {cx + 30, base - 104}, {cx + 30, base - 20}, {cx + 14, base - 20}}, hex(0xF0F0F0), 0.9f);
  c.fill_rect(int(cx - 142), int(base - 30), int(cx + 142), int(base - 16), hex(0x202024));
  Path cabin = {{cx - 110, base - 104}, {cx + 110, base - 104}, {cx + 86, base - 160}, {cx - 86, base - 160}};
  fill_polygon(c, cabin, paint[3]);
  // The rear screen mirrors the sky: the same ramp, upside down, and a hard glint.
  Path glass = {{cx - 98, base - 108}, {cx + 98, base - 108}, {cx + 78, base - 154}, {cx - 78, base - 154}};
  fill_polygon(c, glass, [&](double x, double y) {
    float t = float((y - (base - 154)) / 46);
    return sky_ramp().dithered(0.7f - 0.75f * t, int(x), int(y));
  });
  stroke_line(c, {cx - 62, base - 150}, {cx - 24, base - 112}, 3, sky_ramp()[8]);
  // A pixel outline round the body and cabin.
  stroke_polyline(c, {body[0], body[5], body[4], cabin[3], cabin[2], body[3], body[2], body[1]}, 1, hex(0x140810));
  Path wing = {{cx - 150, base - 150}, {cx + 150, base - 150}, {cx + 150, base - 140}, {cx - 150, base - 140}};
  fill_polygon(c, wing, hex(0x202024));
  c.fill_rect(int(cx - 100), int(base - 140), int(cx - 92), int(base - 110), hex(0x202024));
  c.fill_rect(int(cx + 92), int(base - 140), int(cx + 100), int(base - 110), hex(0x202024));
  // Tail lights, glowing under braking.
  for (double side : {-1.0, 1.0}) {
    Path lamp = {{cx + side * 132, base - 90}, {cx + side * 84, base - 90}, {cx + side * 84, base - 74}, {cx + side * 136, base - 74}};
    fill_polygon(c, lamp, hex(0xFF2010));
    fill_polygon(c, rect_path(cx + side * 124 - 10, base - 87, cx + side * 124 + 6, base - 78), hex(0xFFD0A0));
    dithered_glow(c, cx + side * 110, base - 82, 64, 34, hex(0xFF4A30), 0.35f);
    fill_polygon(c, lamp, hex(0xFF2010));
    fill_polygon(c, rect_path(cx + side * 124 - 10, base - 87, cx + side * 124 + 6, base - 78), hex(0xFFD0A0));
  }
  // Plate, number roundel, exhaust.
  c.fill_rect(int(cx - 40), int(base - 66), int(cx + 40), int(base - 46), hex(0xF0E8C0));
  draw_text_centred(c, int(cx), int(base - 64), "RR 96", plain(hex(0x101010)));
  fill_disc(c, cx + 70, base - 50, 14, hex(0xF0F0F0));
  draw_text_centred(c, int(cx + 70), int(base - 58), "7", plain(hex(0x101010)));
  fill_disc(c, cx - 90, base - 24, 6, hex(0x505050));
  fill_disc(c, cx - 90, base - 24, 3.5, hex(0x101010));
  // Gravel dust thrown up behind the wheels.
  Prng rng(96);
  for (int i = 0; i < 60; ++i) {
    double side = i % 2 ? -1 : 1;
    double x = cx + side * rng.range(100, 200), y = base - rng.range(0, 50);
    double r = rng.range(10, 26);
    dithered_glow(c, x, y, r, r * 0.8, rng.below(2) ? hex(0xB08070) : hex(0xD0A080), 0.12f);
  }
}

void paint_speedometer(Canvas& c) {
  const double cx = 560, cy = 404, r = 66;
  fill_disc(c, cx, cy, r + 6, hex(0x101014), 0.85f);
  fill_ring(c, cx, cy, r, r + 4, hex(0xB0B0B8));
  TextStyle num = plain(hex(0xF0F0F0));
  for (int k = 0; k <= 24; ++k) {
    double a = M_PI * 0.75 + k * (M_PI * 1.5 / 24);
    double r0 = k % 2 ? r - 8 : r - 14;
    stroke_line(c, {cx + std::cos(a) * r0, cy + std::sin(a) * r0}, {cx + std::cos(a) * (r - 2), cy + std::sin(a) * (r - 2)}, k % 2 ? 1 : 2,
                k >= 20 ? hex(0xFF3020) : hex(0xF0F0F0));
    if (k % 4 == 0 && k > 0 && k < 24) {
      std::string label = std::to_string(k * 10);
      draw_text_centred(c, int(cx + std::cos(a) * (r - 28)), int(cy + std::sin(a) * (r - 28) - 8), label, num);
    }
  }
  double speed = 164, a = M_PI * 0.75 + speed / 240 * M_PI * 1.5;
  stroke_line(c, {cx, cy}, {cx + std::cos(a) * (r - 8), cy + std::sin(a) * (r - 8)}, 3, hex(0xFF5020));
  fill_disc(c, cx, cy, 6, hex(0x606068));
  TextStyle digital = plain(hex(0xFFE060), 2);
  digital.smooth = true;
  draw_text_centred(c, int(cx), int(cy + 20), "164", digital);
  draw_text_centred(c, int(cx), int(cy + 52), "KM/H", plain(hex(0xC0C0C0)));
}

void paint_hud(Canvas& c) {
  TextStyle big = plain(hex(0xFFFFFF), 2);
  big.smooth = true;
  big.shadow_dx = big.shadow_dy = 2;
  big.shadow_alpha = 0.8f;
  TextStyle label = plain(hex(0xFFD040));
  label.shadow_dx = label.shadow_dy = 1;
  label.shadow_alpha = 0.9f;
  draw_text(c, 16, 12, "LAP", label);
  draw_text(c, 16, 28, "2/3", big);
  draw_text(c, 110, 12, "TIME", label);
  draw_text(c, 110, 28, "1:23.47", big);
  draw_text(c, 110, 62, "BEST 1:21.90", label);
  draw_text(c, 540, 12, "POS", label);
  big.top = hex(0xFFE060), big.bottom = hex(0xFF8020);
  TextStyle huge = big;
  huge.scale = 3;
  draw_text(c, 540, 28, "3", huge);
  draw_text(c, 570, 44, "/8", big);
  draw_text_centred(c, 320, 12, "STAGE 4: KESTREL PASS", label);
}

}  // namespace

Canvas paint_redline_rally() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y <= int(kHorizon); ++y)
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = sky(x, y);
  // Three ranges of mountains, the far ones lost in the glow.
  // The high range: named peaks chiselled into lit and shadowed flanks, snow on the tops,
  // the sun low on the right.
  CragRange high;
  high.peaks = {{30, 120, 0.9}, {150, 150, 1.2}, {260, 95, 0.8}, {380, 135, 1.0}, {610, 145, 1.1}};
  high.foot_y = kHorizon - 30;
  high.crags = 16;
  high.seed = 81;
  high.rock = &rock_ramp();
  high.snow = &snow_ramp();
  high.snow_from_height = 120;
  high.snow_reach = 50;
  high.haze = &sky_ramp();
  high.haze_shade = 0.45f;
  high.haze_from_y = 120;
  high.haze_depth = 100;
  high.haze_most = 0.7f;
  high.paint(c, int(kHorizon) + 2);
  // The middle range in the rock ramp's dark shades, mottled; the near one a silhouette.
  fill_below_crisp(c, [](double x) { return ridge(x, kHorizon + 4, 120, 0.009, 82); }, int(kHorizon) + 2,
                   [&](int x, int y) { return rock_ramp().dithered(0.12f + 0.2f * fbm(x * 0.05, y * 0.05, 2, 3) + float(y - 140) / 500, x, y); });
  fill_below_crisp(c, [](double x) { return ridge(x, kHorizon + 6, 50, 0.014, 83); }, int(kHorizon) + 2,
                   [&](int, int) { return rock_ramp()[0]; });
  c.shade_rows(int(kHorizon) + 1, kPictureHeight, ground);
  // Posts and pines as hard-edged sprites.
  stamp_hard(c, paint_roadside);
  paint_car(c);
  paint_speedometer(c);
  paint_hud(c);
  return c;
}

}  // namespace picgen
