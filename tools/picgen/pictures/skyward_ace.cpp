// Gallery 7, Skyward Ace. From the cockpit in a gentle left bank over a coast: the ground
// is traced per pixel (sea, surf, beaches, fields, a town) into the haze of the horizon;
// below it the instrument panel with its six round gauges.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr double kFocal = 360;
constexpr double kCentreX = 320, kCentreY = 150;
constexpr double kBank = 0.17;      // radians, left wing down
constexpr double kPitch = -0.04;    // nose a little down
constexpr double kAltitude = 900;   // metres
const Rgb kHaze = hex(0xB8D0E8);

// Land height proxy: above 0.5 is land. The coast runs diagonally with bays.
float land(double x, double z) {
  double coast = (x * 0.8 - z * 0.35 + 2500) / 5000.0;
  return float(coast + (fbm(x * 0.0004, z * 0.0004, 6, 5) - 0.5) * 0.9);
}

// The view's palette: a sky ramp that runs down into the haze, a sea ramp from the deep
// to the shallows, and the fields' own flat colours. Shading between them is ordered
// dither, as a sim of the day drew its world, not a blend.
const ColourRamp& sky_ramp() {
  static const ColourRamp r({hex(0x1E4E9E), hex(0x2A62B8), hex(0x5A8ACC), hex(0x8AB0DC), kHaze}, 9);
  return r;
}
const ColourRamp& sea_ramp() {
  static const ColourRamp r({hex(0x0C3268), hex(0x12407A), hex(0x1E6A9A), hex(0x40B0C0), hex(0x8AD8D0)}, 7);
  return r;
}

Rgb ground(double x, double z, double dist, int px, int py) {
  float h = land(x, z);
  Rgb c;
  if (h < 0.5f) {
    // Sea: deep blue offshore, turquoise in the shallows, white surf at the beach.
    float shallow = smoothstep(0.3f, 0.5f, h);
    float waves = fbm(x * 0.02, z * 0.05, 3, 7);
    c = sea_ramp().dithered(0.1f + 0.75f * shallow + 0.2f * (waves - 0.5f), px, py);
    if (h > 0.49f) c = hex(0xF0F8FF);
  } else if (h < 0.52f) {
    c = hex(0xE8D8A8);
  } else {
    // Patchwork fields and woods, each field one colour, a darker strip along its hedge.
    double fx = std::floor(x / 220), fz = std::floor(z / 160);
    float crop = hash_unit(int(fx), int(fz), 9);
    c = crop < 0.3f ? hex(0x7AA040) : crop < 0.55f ? hex(0xC8B060) : crop < 0.75f ? hex(0x5A8A30) : hex(0x8A7A40);
    float wood = fbm(x * 0.001, z * 0.001, 4, 13);
    if (wood > 0.6f) c = hash_unit(int(x / 40), int(z / 40), 14) > 0.5f ? hex(0x2E5A26) : hex(0x24481E);
    double hedge = std::min(std::fabs(x / 220 - fx - 0.5), std::fabs(z / 160 - fz - 0.5));
    if (hedge > 0.47) c = c * 0.7f;
    // A harbour town along the shore.
    double tx = x - 1400, tz = z - 6200;
    if (tx * tx + tz * tz < 700 * 700 && h < 0.6f) {
      float roof = hash_unit(int(x / 30), int(z / 30), 3);
      c = roof > 0.5f ? hex(0xC06040) : hex(0xD8D0C0);
      if (int(x / 30) % 4 == 0 || int(z / 30) % 5 == 0) c = hex(0x707070);
    }
    // Furrows: a darker pixel here and there, in the Bayer order.
    if (fbm(x * 0.01, z * 0.01, 2, 21) < 0.4f + 0.2f * bayer4(px, py)) c = c * 0.86f;
  }
  float haze = float(1 - std::exp(-dist / 14000));
  // Haze in three steps towards the horizon colour, each step reached by ordered dither.
  float step = std::floor(haze * 3 + bayer4(px, py)) / 3;
  return on_dac(lerp(c, kHaze, step));
}

Rgb view(int px, int py) {
  // Camera ray through the pixel's centre, banked and pitched.
  double vx = (px + 0.5 - kCentreX) / kFocal, vy = -(py + 0.5 - kCentreY) / kFocal;
  double cb = std::cos(kBank), sb = std::sin(kBank);
  double bx = vx * cb - vy * sb, by = vx * sb + vy * cb;
  double cp = std::cos(kPitch), sp = std::sin(kPitch);
  Vec3 d = normalize({bx, by * cp + sp, -by * sp + cp});
  if (d.y < -1e-4) {
    double t = kAltitude / -d.y;
    return ground(d.x * t, d.z * t + 2000, t, px, py);
  }
  // Sky: deeper overhead, bright at the horizon, the sun high to the right, cumulus.
  Vec3 sun = normalize({0.5, 0.45, 1});
  double s = dot(d, sun);
  if (s > 0.9995) return hex(0xFFFCF0);
  float t = 1 - float(std::pow(std::clamp(d.y * 3.0, 0.0, 1.0), 0.6)) + float(std::pow(std::max(0.0, s), 60)) * 0.6f;
  Rgb c = sky_ramp().dithered(t, px, py);
  if (d.y > 0.01 && d.y < 0.25) {
    double dist = 2500 / d.y;
    float cl = fbm(d.x * dist * 0.0005, d.z * dist * 0.0005, 4, 31);
    // Hard-edged puffs, thinned out towards the horizon: lit tops, grey-blue undersides.
    float edge = 0.6f + 0.15f * (1 - smoothstep(0.035f, 0.11f, float(d.y)));
    if (cl > edge) {
      float under = fbm(d.x * dist * 0.0005, (d.z * dist + 120) * 0.0005, 4, 31);
      c = under < cl ? hex(0xFFFFFF) : cl > edge + 0.04f ? hex(0xD8E0EC) : hex(0x9AA8C0);
      if (d.y < 0.05 && bayer4(px, py) > 0.5f) c = kHaze;
    }
  }
  return c;
}

void gauge_face(Canvas& c, double cx, double cy, double r) {
  fill_disc(c, cx + 3, cy + 4, r + 6, hex(0x000000), 0.5f);
  fill_ring(c, cx, cy, r, r + 6, hex(0x3A3C40));
  fill_ring(c, cx, cy, r + 4.5, r + 6, hex(0x6A6C72));
  fill_disc(c, cx, cy, r, hex(0x111214));
}

void ticks(Canvas& c, double cx, double cy, double r, double a0, double a1, int n, int major_every) {
  for (int k = 0; k <= n; ++k) {
    double a = a0 + (a1 - a0) * k / n;
    bool major = k % major_every == 0;
    double r0 = major ? r - 10 : r - 5;
    stroke_line(c, {cx + std::cos(a) * r0, cy + std::sin(a) * r0}, {cx + std::cos(a) * (r - 1), cy + std::sin(a) * (r - 1)},
                major ? 2 : 1, hex(0xF0F0F0));
  }
}

void needle(Canvas& c, double cx, double cy, double len, double a, Rgb colour = hex(0xF8F8F8)) {
  Vec2 tip{cx + std::cos(a) * len, cy + std::sin(a) * len};
  Vec2 side{-std::sin(a) * 3, std::cos(a) * 3};
  fill_polygon(c, {tip, Vec2{cx, cy} + side, Vec2{cx - std::cos(a) * 10, cy - std::sin(a) * 10}, Vec2{cx, cy} - side}, colour);
  fill_disc(c, cx, cy, 4, hex(0x505258));
}

void label(Canvas& c, double cx, double cy, const char* text) {
  draw_text_centred(c, int(cx), int(cy), text, plain(hex(0xD0D0D0)));
}

void paint_panel(Canvas& c) {
  // Glare shield and panel.
  Path shield = {{0, 300}, {90, 268}, {550, 268}, {640, 300}, {640, 480}, {0, 480}};
  fill_polygon(c, shield, hex(0x1A1B1E));
  // Crinkle paint: two shades dithered, darker lower down.
  static const ColourRamp panel({hex(0x24262A), hex(0x3E4248), hex(0x4E5258)}, 4);
  fill_polygon(c, rect_path(0, 296, 640, 480), [](double x, double y) {
    float t = 0.65f - float((y - 296) / 184) * 0.4f + 0.12f * (fbm(x * 0.2, y * 0.2, 2, 3) - 0.5f);
    return panel.dithered(t, int(x), int(y));
  });
  stroke_polyline(c, {{0, 300}, {90, 268}, {550, 268}, {640, 300}}, 3, hex(0x0A0A0C));
  const double r = 46, y1 = 352, y2 = 436;
  const double xs[] = {130, 250, 370};
  label(c, xs[0], 278, "AIRSPEED");
  label(c, xs[1], 278, "ATTITUDE");
  label(c, xs[2], 278, "ALTITUDE");
  // Airspeed: 40..200 knots around the dial.
  gauge_face(c, xs[0], y1, r);
  ticks(c, xs[0], y1, r, -M_PI * 0.5, M_PI * 1.3, 16, 2);
  for (int k = 0; k < 4; ++k) {
    double a = -M_PI * 0.5 + k * M_PI * 1.8 / 4;
    draw_text_centred(c, int(xs[0] + std::cos(a) * (r - 20)), int(y1 + std::sin(a) * (r - 20) - 8), std::to_string(40 + k * 40), plain(hex(0xF0F0F0)));
  }
  needle(c, xs[0], y1, r - 8, -M_PI * 0.5 + (118 - 40) / 160.0 * M_PI * 1.8);
  // Attitude: sky over earth, turned with the bank.
  gauge_face(c, xs[1], y1, r);
  {
    double cb = std::cos(-kBank), sb = std::sin(-kBank);
    for (int y = int(y1 - r); y <= int(y1 + r); ++y)
      for (int x = int(xs[1] - r); x <= int(xs[1] + r); ++x) {
        double dx = x + 0.5 - xs[1], dy = y + 0.5 - y1;
        double d = std::hypot(dx, dy);
        if (d > r - 2) continue;
        double v = -dx * sb + dy * cb + 4;  // the nose is a little down
        Rgb col = v < 0 ? lerp(hex(0x2A7AD8), hex(0x80B8F0), float(-v / r)) : lerp(hex(0x8A5A2A), hex(0x5A3A1A), float(v / r));
        if (std::fabs(v) < 1) col = hex(0xFFFFFF);
        for (int k = 1; k <= 2; ++k)
          if (std::fabs(v + k * 12) < 0.8 && std::fabs(dx * cb + dy * sb) < 14 - k * 3) col = hex(0xFFFFFF);
        c.blend(x, y, col, clamp01(float(r - 2 - d)));
      }
    stroke_line(c, {xs[1] - 26, y1}, {xs[1] - 8, y1}, 3, hex(0xFFA020));
    stroke_line(c, {xs[1] + 8, y1}, {xs[1] + 26, y1}, 3, hex(0xFFA020));
    fill_disc(c, xs[1], y1, 3, hex(0xFFA020));
    fill_polygon(c, {{xs[1], y1 - r + 4}, {xs[1] - 5, y1 - r + 13}, {xs[1] + 5, y1 - r + 13}}, hex(0xFFA020));
  }
  // Altimeter: two hands.
  gauge_face(c, xs[2], y1, r);
  ticks(c, xs[2], y1, r, -M_PI * 0.5, M_PI * 1.5, 50, 5);
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI * 0.5 + k * M_PI * 0.2;
    draw_text_centred(c, int(xs[2] + std::cos(a) * (r - 19)), int(y1 + std::sin(a) * (r - 19) - 8), std::to_string(k), plain(hex(0xF0F0F0)));
  }
  needle(c, xs[2], y1, r - 22, -M_PI * 0.5 + 2.95 / 10 * 2 * M_PI);
  needle(c, xs[2], y1, r - 8, -M_PI * 0.5 + 0.52 * 2 * M_PI);
  // Turn coordinator, heading, climb.
  gauge_face(c, xs[0], y2, r - 6);
  fill_polygon(c, transform({{-30, 0}, {30, 0}, {30, 3}, {4, 3}, {0, 10}, {-4, 3}, {-30, 3}}, -kBank, 1, {xs[0], y2 - 2}), hex(0xF0F0F0));
  fill_polygon(c, rect_path(xs[0] - 16, y2 + 18, xs[0] + 16, y2 + 26), hex(0x303030));
  fill_disc(c, xs[0] + 2, y2 + 22, 4, hex(0xF0F0F0));
  gauge_face(c, xs[1], y2, r - 6);
  const char* points[] = {"N", "E", "S", "W"};
  double heading = 3.6;  // radians, south-west-ish over the bay
  for (int k = 0; k < 36; ++k) {
    double a = -M_PI / 2 + k * M_PI / 18 - heading;
    double rr = r - 6;
    stroke_line(c, {xs[1] + std::cos(a) * (rr - (k % 3 ? 4 : 8)), y2 + std::sin(a) * (rr - (k % 3 ? 4 : 8))},
                {xs[1] + std::cos(a) * (rr - 1), y2 + std::sin(a) * (rr - 1)}, 1, hex(0xF0F0F0));
    if (k % 9 == 0)
      draw_text_centred(c, int(xs[1] + std::cos(a) * (rr - 17)), int(y2 + std::sin(a) * (rr - 17) - 8), points[k / 9], plain(hex(0xFFD040)));
  }
  fill_polygon(c, {{xs[1], y2 - 12}, {xs[1] + 10, y2 + 8}, {xs[1], y2 + 3}, {xs[1] - 10, y2 + 8}}, hex(0xFFA020));
  gauge_face(c, xs[2], y2, r - 6);
  ticks(c, xs[2], y2, r - 6, M_PI * 0.2, M_PI * 1.8, 16, 4);
  label(c, xs[2], y2 + 10, "VS");
  needle(c, xs[2], y2, r - 14, M_PI * 1.0 + 0.3);
  // Engine and fuel strip on the right, radio on the far right.
  c.fill_rect(440, 316, 620, 470, hex(0x1E2024));
  c.fill_rect(442, 318, 618, 468, hex(0x2A2C30));
  TextStyle lcd = plain(hex(0x40FF80));
  auto bar = [&](int y, const char* name, double fill, Rgb col) {
    draw_text(c, 452, y, name, plain(hex(0xD0D0D0)));
    c.fill_rect(500, y + 3, 610, y + 13, hex(0x0A0A0C));
    c.fill_rect(501, y + 4, 501 + int(108 * fill), y + 12, col);
  };
  bar(326, "RPM", 0.78, hex(0x40C040));
  bar(348, "OIL", 0.55, hex(0x40C040));
  bar(370, "FUEL", 0.62, hex(0xE0C040));
  bar(392, "TEMP", 0.48, hex(0x40C040));
  c.fill_rect(452, 420, 610, 458, hex(0x0A100A));
  draw_text(c, 460, 424, "COM 121.50", lcd);
  draw_text(c, 460, 440, "NAV 114.30", lcd);
  // Warning lights and the aircraft plate.
  dithered_glow(c, 40, 340, 13, 13, hex(0x208A30), 0.8f);
  fill_disc(c, 40, 340, 7, hex(0x30FF40));
  fill_disc(c, 40, 370, 7, hex(0x4A1010));
  label(c, 40, 384, "GEAR");
  for (int k = 0; k < 4; ++k) {
    double sx = 24 + k * 14;
    c.fill_rect(int(sx), 420, int(sx + 6), 440, hex(0x101010));
    c.fill_rect(int(sx + 1), k % 2 ? 421 : 430, int(sx + 5), k % 2 ? 430 : 439, hex(0xD0D0D0));
  }
  draw_text(c, 10, 452, "SA-2 AVIAN", plain(hex(0x9A9CA0)));
}

}  // namespace

Canvas paint_skyward_ace() {
  Canvas c(kPictureWidth, kPictureHeight);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = view(x, y);
  // Canopy frame: the centre post and the top bow.
  fill_polygon(c, {{0, 0}, {640, 0}, {640, 14}, {420, 24}, {220, 24}, {0, 14}}, hex(0x202226));
  fill_polygon(c, {{0, 14}, {22, 16}, {60, 300}, {0, 300}}, hex(0x202226));
  fill_polygon(c, {{640, 14}, {618, 16}, {580, 300}, {640, 300}}, hex(0x202226));
  stroke_polyline(c, {{22, 16}, {220, 24}, {420, 24}, {618, 16}}, 2, hex(0x4A4C52));
  paint_panel(c);
  TextStyle hud = plain(hex(0xFFFFFF));
  hud.shadow_dx = hud.shadow_dy = 1;
  hud.shadow_alpha = 0.8f;
  draw_text(c, 70, 32, "SKYWARD ACE - MISSION 2: CAPE LORREL", hud);
  return c;
}

}  // namespace picgen
