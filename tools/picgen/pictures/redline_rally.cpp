// Gallery 4, Redline Rally '96. A rally car on a mountain road at dusk, seen from behind:
// layered ridges against the afterglow, a curving road in perspective with rumble strips,
// roadside pines and posts, and the speedometer, lap time and position.
#include <cmath>
#include <string>

#include "pictures/pictures.h"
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

Rgb sky(double x, double y) {
  Rgb c = ramp({{0, hex(0x1A1040)}, {0.35f, hex(0x5A2A6A)}, {0.7f, hex(0xD05A5A)}, {1, hex(0xFFB060)}},
               float(y / kHorizon));
  float streak = fbm(x * 0.004, y * 0.05, 4, 61);
  float cloud = smoothstep(0.55f, 0.75f, streak) * float(std::clamp(1 - std::fabs(y - 110) / 70, 0.0, 1.0));
  c = lerp(c, lerp(hex(0x3A1A40), hex(0xFF9060), float(y / kHorizon)), cloud * 0.7f);
  double sx = x - 470, sy = y - 205;
  double r = std::hypot(sx, sy);
  c += hex(0xFFC080) * float(std::exp(-r / 60) * 0.8);
  if (r < 26) c = lerp(c, hex(0xFFF0C0), clamp01(float(26 - r)));
  return c;
}

double ridge(double x, double base, double amp, double freq, uint32_t seed) {
  double n = fbm(x * freq, 0.5, 5, seed);
  double sharp = 1 - std::fabs(value_noise(x * freq * 0.7, 3.5, seed + 1) * 2 - 1);
  return base - amp * (n * 0.6 + sharp * 0.5);
}

Rgb ground(double x, double y) {
  double z = kCameraHeight * kFocal / (y - kHorizon);
  double centre = road_centre(z);
  double wx = (x - 320) * z / kFocal;  // world x of this pixel
  double d = wx - centre;
  bool light_band = int(std::floor(z / 3.0)) % 2 == 0;
  Rgb c;
  double ad = std::fabs(d);
  if (ad < kRoadHalfWidth) {
    float grain = hash_unit(int(x), int(y), 3) * 0.06f;
    c = (light_band ? hex(0x4A4448) : hex(0x423C42)) * (0.95f + grain);
    if (ad < 0.12 && int(std::floor(z / 2.5)) % 2 == 0) c = hex(0xD8D0C0);
    // Tyre-polished lines.
    if (std::fabs(ad - 1.8) < 0.5) c = c * 0.88f;
  } else if (ad < kRoadHalfWidth + 0.7) {
    c = int(std::floor(z / 1.5)) % 2 ? hex(0xD02020) : hex(0xE8E0D8);
  } else {
    float n = fbm(wx * 0.6, z * 0.6, 3, 71);
    c = lerp(hex(0x3A4A22), hex(0x5A5A2A), n) * (light_band ? 1.0f : 0.9f);
  }
  // Warm light from the low sun on the left of the road, haze towards the horizon.
  c = c * lerp(hex(0x8A6A80), hex(0xFFC0A0), 0.5f);
  float haze = float(1 - std::exp(-z / 90));
  return lerp(c, kHaze * 0.8f, haze);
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
  fill_polygon(c, body, [&](double x, double y) {
    float t = float((y - (base - 104)) / 84);
    Rgb paint = lerp(hex(0xF04030), hex(0x7A1010), t);
    // Sunset caught in the paint on the upper panel.
    if (t < 0.35f) paint = lerp(paint, hex(0xFFC090), (0.35f - t) * 1.4f);
    return paint;
  });
  // White livery stripes and the bumper.
  fill_polygon(c, {{cx - 30, base - 104}, {cx - 14, base - 104}, {cx - 14, base - 20}, {cx - 30, base - 20}}, hex(0xF0F0F0), 0.9f);
  fill_polygon(c, {{cx + 14, base - 104}, {cx + 30, base - 104}, {cx + 30, base - 20}, {cx + 14, base - 20}}, hex(0xF0F0F0), 0.9f);
  c.fill_rect(int(cx - 142), int(base - 30), int(cx + 142), int(base - 16), hex(0x202024));
  Path cabin = {{cx - 110, base - 104}, {cx + 110, base - 104}, {cx + 86, base - 160}, {cx - 86, base - 160}};
  fill_polygon(c, cabin, hex(0xC83024));
  Path glass = {{cx - 98, base - 108}, {cx + 98, base - 108}, {cx + 78, base - 154}, {cx - 78, base - 154}};
  fill_polygon(c, glass, [&](double x, double y) {
    float t = float((y - (base - 154)) / 46);
    return lerp(hex(0xFFA070), hex(0x1A1020), std::min(1.0f, t * 1.3f));
  });
  stroke_line(c, {cx - 60, base - 150}, {cx - 20, base - 112}, 6, hex(0xFFFFFF), 0.12f);
  Path wing = {{cx - 150, base - 150}, {cx + 150, base - 150}, {cx + 150, base - 140}, {cx - 150, base - 140}};
  fill_polygon(c, wing, hex(0x202024));
  c.fill_rect(int(cx - 100), int(base - 140), int(cx - 92), int(base - 110), hex(0x202024));
  c.fill_rect(int(cx + 92), int(base - 140), int(cx + 100), int(base - 110), hex(0x202024));
  // Tail lights, glowing under braking.
  for (double side : {-1.0, 1.0}) {
    Path lamp = {{cx + side * 132, base - 90}, {cx + side * 84, base - 90}, {cx + side * 84, base - 74}, {cx + side * 136, base - 74}};
    fill_polygon(c, lamp, hex(0xFF2010));
    fill_polygon(c, rect_path(cx + side * 124 - 10, base - 87, cx + side * 124 + 6, base - 78), hex(0xFFD0A0));
    glow(c, cx + side * 110, base - 82, 70, hex(0xFF2010), 0.6f);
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
    fill_disc(c, x, y, rng.range(10, 26), lerp(hex(0xB08070), hex(0xD0A080), float(rng.uniform())), 0.05f);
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
  c.shade_rows(0, int(kHorizon) + 1, sky);
  // Three ranges of mountains, the far ones lost in the glow.
  const Rgb far = hex(0xA05070), mid = hex(0x5A2A50), near = hex(0x2A1630);
  // The high range: named peaks roughened with noise, snow on top catching the last light
  // on the slopes that face the sun.
  auto high = [](double x) {
    const double peaks[][3] = {{30, 120, 0.9}, {150, 150, 1.2}, {260, 95, 0.8}, {380, 135, 1.0}, {610, 145, 1.1}};
    double h = 20;
    for (const auto& p : peaks) h = std::max(h, p[1] - std::fabs(x - p[0]) * p[2]);
    return kHorizon - 30 - h - 16 * (fbm(x * 0.03, 0.5, 4, 81) - 0.5);
  };
  fill_below(c, high, kHorizon + 2, [&](double x, double y) {
    double slope = (high(x + 5) - high(x - 5)) / 10;
    float gully = (fbm(x * 0.04 + y * 0.02, y * 0.04, 3, 84) - 0.5f) * 2;
    float sunward = smoothstep(-0.8f, 0.8f, float(slope) + gully);
    float snow = smoothstep(14, 4, float(y - high(x)) + 8 * fbm(x * 0.07, y * 0.07, 2, 85)) *
                 smoothstep(float(kHorizon - 90), float(kHorizon - 120), float(high(x)));
    Rgb rock = lerp(far * 0.8f, hex(0xE08070), sunward * 0.7f);
    rock = lerp(rock, lerp(hex(0xB080B0), hex(0xFFD0B0), sunward), snow);
    return lerp(rock, kHaze, clamp01(float(y - 120) / 160));
  });
  fill_below(c, [](double x) { return ridge(x, kHorizon + 4, 120, 0.009, 82); }, kHorizon + 2,
             [&](double x, double y) { return lerp(mid, far, float((y - 140) / 120)) + hex(0x402010) * fbm(x * 0.05, y * 0.05, 2, 3) * 0.3f; });
  fill_below(c, [](double x) { return ridge(x, kHorizon + 6, 50, 0.014, 83); }, kHorizon + 2,
             [&](double, double) { return near; });
  c.shade_rows(int(kHorizon) + 1, kPictureHeight, ground);
  paint_roadside(c);
  paint_car(c);
  paint_speedometer(c);
  paint_hud(c);
  return c;
}

}  // namespace picgen
