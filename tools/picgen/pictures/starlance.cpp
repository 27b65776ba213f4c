// Gallery 2, Starlance: Vanguard. A dogfight above a ringed gas giant: nebula and stars,
// an enemy fighter built as a small lit mesh, lasers, and the cockpit with its radar.
#include <algorithm>
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr double kPlanetX = 165, kPlanetY = 150, kPlanetR = 118;
constexpr double kRingTilt = -0.32;    // radians, ring plane on screen
constexpr double kRingSquash = 0.22;   // how edge-on the ring is
const Vec3 kSunDir = normalize({0.8, -0.35, 0.5});  // screen x right, y down, z out

Rgb space(double x, double y) {
  float n = fbm(x * 0.006, y * 0.006, 5, 3);
  float m = fbm(x * 0.011 + 40, y * 0.009, 4, 9);
  float cloud = smoothstep(0.42f, 0.8f, n);
  Rgb c = hex(0x02030A);
  c += hex(0x3A1458) * cloud * 0.9f;
  c += hex(0x0E4A5A) * smoothstep(0.5f, 0.85f, m) * 0.8f;
  c += hex(0xB04080) * smoothstep(0.66f, 0.9f, n * m * 1.6f) * 0.5f;
  return c;
}

// Ring coordinates of a screen point: radius in planet radii and whether it is in front.
void ring_coords(double x, double y, double& radius, bool& front) {
  double dx = x - kPlanetX, dy = y - kPlanetY;
  double c = std::cos(kRingTilt), s = std::sin(kRingTilt);
  double u = dx * c + dy * s, v = -dx * s + dy * c;
  radius = std::hypot(u, v / kRingSquash) / kPlanetR;
  front = v > 0;
}

Rgb ring_colour(double radius, float& alpha) {
  alpha = 0;
  if (radius < 1.35 || radius > 2.25) return {};
  float bands = 0.5f + 0.5f * float(std::sin(radius * 60)) * float(std::sin(radius * 23 + 1));
  float gap = smoothstep(0.0f, 0.02f, float(std::fabs(radius - 1.82)) - 0.03f);
  alpha = (0.35f + 0.5f * bands) * gap * smoothstep(1.35f, 1.42f, float(radius)) *
          smoothstep(2.25f, 2.12f, float(radius));
  return lerp(hex(0x9A7A5A), hex(0xE8D0A8), bands);
}

void paint_planet(Canvas& c) {
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 480; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double radius;
      bool front;
      ring_coords(px, py, radius, front);
      float ring_alpha;
      Rgb ring = ring_colour(radius, ring_alpha);
      if (!front && ring_alpha > 0) c.blend(x, y, ring * 0.8f, ring_alpha);
      double dx = (px - kPlanetX) / kPlanetR, dy = (py - kPlanetY) / kPlanetR;
      double d2 = dx * dx + dy * dy;
      if (d2 < 1.08) {
        // Haze of atmosphere just outside the limb, lit on the sunward side.
        double d = std::sqrt(d2);
        float haze = float(std::max(0.0, 1 - std::fabs(d - 1) / 0.08));
        float sunward = float(std::max(0.0, (dx * kSunDir.x + dy * kSunDir.y) / std::max(d, 1e-6)));
        c.add(x, y, hex(0xFFB070), haze * haze * (0.15f + 0.6f * sunward));
      }
      if (d2 < 1) {
        Vec3 n{dx, dy, std::sqrt(1 - d2)};
        double light = std::max(0.0, dot(n, kSunDir));
        // Latitude bands, swirled by noise.
        double lat = n.y * 1.0 + 0.12 * fbm(n.x * 3 + 5, n.y * 8, 4, 17);
        float band = 0.5f + 0.5f * float(std::sin(lat * 18) * 0.7 + std::sin(lat * 41) * 0.3);
        Rgb albedo = ramp({{0, hex(0x7A3A1A)}, {0.45f, hex(0xC8844A)}, {0.8f, hex(0xEAD0A0)}, {1, hex(0xF4E8D0)}}, band);
        // A storm eye.
        double sx = n.x - 0.25, sy = n.y - 0.32;
        float storm = float(std::exp(-(sx * sx * 40 + sy * sy * 160)));
        albedo = lerp(albedo, hex(0xB04828), storm);
        float limb = float(std::pow(n.z, 0.4));
        Rgb col = albedo * float(0.04 + 1.1 * light) * limb;
        col += hex(0xFF9060) * float(std::pow(1 - n.z, 3) * light * 0.6);
        c.blend(x, y, col, clamp01(float((1 - std::sqrt(d2)) * kPlanetR + 0.5)));
      }
      if (front && ring_alpha > 0) c.blend(x, y, ring, ring_alpha);
    }
}

void paint_stars(Canvas& c) {
  Prng rng(2024);
  for (int i = 0; i < 900; ++i) {
    double x = rng.range(0, 640), y = rng.range(0, 400);
    double r = std::hypot(x - kPlanetX, y - kPlanetY);
    float mag = float(std::pow(rng.uniform(), 6.0));
    if (r < kPlanetR + 2) continue;
    Rgb tint = lerp(hex(0xA0C0FF), hex(0xFFE0C0), float(rng.uniform()));
    c.add(int(x), int(y), tint, 0.25f + 0.75f * mag);
    if (mag > 0.55f) {
      glow(c, x, y, 3 + 8 * mag, tint, 0.5f * mag);
      stroke_line(c, {x - 10 * mag, y}, {x + 10 * mag, y}, 1, tint, 0.4f * mag);
      stroke_line(c, {x, y - 10 * mag}, {x, y + 10 * mag}, 1, tint, 0.4f * mag);
    }
  }
}

struct Face {
  int v[4];
  int count;
  Rgb albedo;
};

void paint_fighter(Canvas& c, Vec2& screen_centre, double& screen_size) {
  // Nose along +z; a swept delta with a dorsal fin.
  const Vec3 verts[] = {
      {0, 0, 2.4},      {0, 0.38, -0.2},   {0, -0.26, -0.2},  {-0.5, 0, -0.3},  {0.5, 0, -0.3},
      {0, 0.3, -1.5},   {0, -0.2, -1.5},   {-0.38, 0, -1.5},  {0.38, 0, -1.5},  {-2.4, -0.08, -1.45},
      {-0.45, 0, 0.3},  {2.4, -0.08, -1.45}, {0.45, 0, 0.3},  {0, 1.0, -1.7},   {0, 0.3, -0.7},
      {0, 0.3, 0.6}};
  const Rgb hull = hex(0x8A9098), dark = hex(0x3A4048), red = hex(0x8A3026), glass = hex(0x40C0E0);
  const Face faces[] = {
      {{0, 1, 3, 0}, 3, hull},  {{0, 3, 2, 0}, 3, dark}, {{0, 2, 4, 0}, 3, dark},  {{0, 4, 1, 0}, 3, hull},
      {{1, 5, 7, 3}, 4, hull},  {{3, 7, 6, 2}, 4, dark}, {{2, 6, 8, 4}, 4, dark},  {{4, 8, 5, 1}, 4, hull},
      {{5, 8, 6, 7}, 4, hex(0x202428)},
      {{10, 9, 7, 0}, 3, red},  {{12, 8, 11, 0}, 3, red}, {{5, 13, 14, 0}, 3, hull}, {{1, 15, 14, 0}, 3, glass}};
  const double yaw = -2.3, pitch = -0.5, roll = 0.35;
  // Bank, then turn, then tip towards the viewer so the top of the hull shows.
  auto rotate = [&](Vec3 v) {
    double cr = std::cos(roll), sr = std::sin(roll);
    v = {v.x * cr - v.y * sr, v.x * sr + v.y * cr, v.z};
    double cy = std::cos(yaw), sy = std::sin(yaw);
    v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
    double cp = std::cos(pitch), sp = std::sin(pitch);
    return Vec3{v.x, v.y * cp - v.z * sp, v.y * sp + v.z * cp};
  };
  const Vec3 position{0.9, 0.5, 9};
  const double focal = 420;
  auto project = [&](Vec3 w) { return Vec2{320 + w.x / w.z * focal, 200 - w.y / w.z * focal}; };
  Vec3 world[16];
  Vec2 screen[16];
  for (int i = 0; i < 16; ++i) {
    world[i] = rotate(verts[i]) + position;
    screen[i] = project(world[i]);
  }
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Vec2& v : screen) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  screen_centre = {(x0 + x1) / 2, (y0 + y1) / 2};
  screen_size = std::max(x1 - x0, y1 - y0) * 0.75;
  // Painter's order: far faces first.
  std::vector<std::pair<double, int>> order;
  for (int f = 0; f < int(std::size(faces)); ++f) {
    double z = 0;
    for (int k = 0; k < faces[f].count; ++k) z += world[faces[f].v[k]].z;
    order.push_back({-z / faces[f].count, f});
  }
  std::sort(order.begin(), order.end());
  const Vec3 sun = normalize({0.7, 0.5, -0.5});  // world: y up, z away
  for (auto [depth, f] : order) {
    const Face& face = faces[f];
    Vec3 a = world[face.v[0]], b = world[face.v[1]], cc = world[face.v[2]];
    Vec3 n = normalize(cross(b - a, cc - a));
    if (dot(n, a) > 0) n = n * -1;  // two-sided: face the viewer
    float diffuse = float(std::max(0.0, dot(n, sun)));
    float rim = float(std::max(0.0, dot(n, normalize({-1, 0.3, 0}))));
    Rgb col = face.albedo * (0.18f + 0.95f * diffuse) + hex(0xC06030) * rim * 0.25f;
    Path p;
    for (int k = 0; k < face.count; ++k) p.push_back(screen[face.v[k]]);
    fill_polygon(c, p, col);
  }
  // Twin engines glow from the tail.
  Vec2 tail = screen[6] * 0.5 + screen[5] * 0.5;
  glow(c, tail.x, tail.y, 40, hex(0x60A0FF), 0.9f);
  glow(c, tail.x, tail.y, 14, hex(0xFFFFFF), 0.8f);
}

void paint_lasers(Canvas& c) {
  // His shots go wide to the left, ours converge on him from the wing guns.
  const Rgb red = hex(0xFF3020), green = hex(0x60FF80);
  auto bolt = [&](Vec2 a, Vec2 b, double w, Rgb col) {
    stroke_line(c, a, b, w * 3, col, 0.3f);
    stroke_line(c, a, b, w, lerp(col, {1, 1, 1}, 0.6f));
  };
  bolt({250, 250}, {150, 300}, 3, red);
  bolt({262, 238}, {200, 262}, 2.5, red);
  bolt({120, 380}, {190, 330}, 4, green);
  bolt({230, 300}, {262, 278}, 3, green);
  bolt({520, 380}, {455, 330}, 4, green);
  bolt({410, 298}, {380, 276}, 3, green);
}

void paint_cockpit(Canvas& c) {
  const Rgb metal = hex(0x2A2E36), edge = hex(0x4A5262), deep = hex(0x101218);
  auto panel = [&](const Path& p) {
    fill_polygon(c, p, [&](double x, double y) {
      float n = fbm(x * 0.08, y * 0.08, 2, 55);
      return lerp(deep, metal, 0.6f + 0.4f * n);
    });
  };
  // Canopy struts and the console.
  panel({{0, 0}, {640, 0}, {640, 26}, {420, 40}, {220, 40}, {0, 26}});
  panel({{0, 26}, {60, 30}, {20, 380}, {0, 380}});
  panel({{640, 26}, {580, 30}, {620, 380}, {640, 380}});
  panel({{0, 360}, {150, 340}, {490, 340}, {640, 360}, {640, 480}, {0, 480}});
  stroke_polyline(c, {{0, 26}, {220, 40}, {420, 40}, {640, 26}}, 2, edge);
  stroke_polyline(c, {{60, 30}, {20, 380}}, 2, edge);
  stroke_polyline(c, {{580, 30}, {620, 380}}, 2, edge);
  stroke_polyline(c, {{0, 360}, {150, 340}, {490, 340}, {640, 360}}, 2, edge);
  for (int i = 0; i < 9; ++i) {
    fill_disc(c, 160 + i * 40, 348, 2, edge);
    fill_disc(c, 40 + i * 70, 12, 2, edge);
  }
  // Radar: a scope with a sweep and contacts.
  const double rx = 320, ry = 416;
  fill_disc(c, rx, ry, 56, hex(0x060C08));
  fill_ring(c, rx, ry, 56, 60, edge);
  for (double r : {18.0, 36.0, 54.0}) fill_ring(c, rx, ry, r - 0.6, r + 0.6, hex(0x1E5A2A));
  stroke_line(c, {rx - 54, ry}, {rx + 54, ry}, 1, hex(0x1E5A2A));
  stroke_line(c, {rx, ry - 54}, {rx, ry + 54}, 1, hex(0x1E5A2A));
  for (int i = 0; i < 40; ++i) {
    double a = -1.0 - i * 0.02;
    Path wedge = {{rx, ry}, {rx + std::cos(a) * 54, ry + std::sin(a) * 54}, {rx + std::cos(a - 0.025) * 54, ry + std::sin(a - 0.025) * 54}};
    fill_polygon(c, wedge, hex(0x40FF60), 0.35f * (1 - i / 40.0f));
  }
  for (auto [bx, by, col] : {std::tuple{12.0, -22.0, hex(0xFF4030)}, {-30.0, -8.0, hex(0xFF4030)},
                              {24.0, 30.0, hex(0x40C0FF)}, {-8.0, 40.0, hex(0xFF4030)}}) {
    fill_disc(c, rx + bx, ry + by, 2.5, col);
    glow(c, rx + bx, ry + by, 7, col, 0.6f);
  }
  fill_polygon(c, {{rx, ry - 5}, {rx + 4, ry + 4}, {rx - 4, ry + 4}}, hex(0xE0FFE0));
  // Shield and laser energy, target readout.
  TextStyle small = plain(hex(0x70FF90));
  auto gauge = [&](int x, int y, const char* name, double fill, Rgb col) {
    draw_text(c, x, y, name, small);
    c.fill_rect(x, y + 18, x + 150, y + 30, hex(0x081008));
    for (int i = 0; i < int(fill * 25); ++i) c.fill_rect(x + 2 + i * 6, y + 20, x + 6 + i * 6, y + 28, col);
  };
  gauge(60, 376, "SHIELDS", 0.64, hex(0x40C0FF));
  gauge(60, 420, "LASER", 0.88, hex(0x60FF60));
  TextStyle amber = plain(hex(0xFFB040));
  draw_text(c, 430, 376, "TGT  KRAIT-7", amber);
  draw_text(c, 430, 394, "RNG  1.4 KM", amber);
  draw_text(c, 430, 412, "SPD  312", amber);
  draw_text(c, 430, 430, "MSL  4", amber);
  draw_text(c, 430, 452, "KILLS 06", plain(hex(0xFF6050)));
}

void paint_reticle(Canvas& c, Vec2 target, double size) {
  const Rgb green = hex(0x70FF90);
  const double cx = 320, cy = 212;
  fill_ring(c, cx, cy, 22, 24, green, 0.8f);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    stroke_line(c, {cx + std::cos(a) * 30, cy + std::sin(a) * 30}, {cx + std::cos(a) * 44, cy + std::sin(a) * 44}, 2, green, 0.8f);
  }
  fill_disc(c, cx, cy, 2, green);
  // Lock-on brackets around the fighter.
  const Rgb lock = hex(0xFF5040);
  double h = size * 0.55;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      Vec2 corner{target.x + sx * h, target.y + sy * h * 0.8};
      stroke_line(c, corner, corner + Vec2{-sx * 14.0, 0}, 2, lock);
      stroke_line(c, corner, corner + Vec2{0, -sy * 14.0}, 2, lock);
    }
  draw_text(c, int(target.x + h + 6), int(target.y - h * 0.8), "LOCK", plain(lock));
}

}  // namespace

Canvas paint_starlance() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.shade(space);
  paint_stars(c);
  paint_planet(c);
  Vec2 target;
  double size = 0;
  paint_lasers(c);
  paint_fighter(c, target, size);
  paint_reticle(c, target, size);
  paint_cockpit(c);
  return c;
}

}  // namespace picgen
