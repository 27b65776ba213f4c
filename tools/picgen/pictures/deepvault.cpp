// Gallery 1, Deepvault: The Drowned King. A flooded catacomb corridor, traced per pixel:
// brick walls with buttresses and vault ribs, torches, water that mirrors it all, a
// skeleton guard wading towards the player, and the game's stone HUD.
#include <cmath>
#include <optional>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

constexpr int kViewHeight = 400;
constexpr double kFocalPx = 330;
constexpr double kCentreX = 320, kCentreY = 186;
constexpr double kYaw = 0.10;          // the player looks a little to the right
constexpr double kHalfWidth = 1.7;     // walls at x = +-1.7
constexpr double kCeiling = 1.9;
constexpr double kWater = -1.0;        // eye height above the water
constexpr double kEndWall = 24;
constexpr double kGuardX = 0.2, kGuardZ = 4.6;  // where the skeleton wades

struct Torch {
  Vec3 pos;
};
const Torch kTorches[] = {{{-1.28, 0.35, 6}}, {{1.28, 0.35, 10}}, {{-1.28, 0.35, 14}}, {{1.28, 0.35, 18}}};
const Rgb kTorchLight = {1.0f, 0.55f, 0.22f};

struct Hit {
  double t = 1e30;
  Vec3 n;
  enum Kind { kWall, kPillar, kRib, kCeiling, kWaterSurface, kEnd, kDoorway } kind = kWall;
};

Vec3 ray_direction(double px, double py) {
  Vec3 d = normalize({(px - kCentreX) / kFocalPx, -(py - kCentreY) / kFocalPx, 1});
  double c = std::cos(kYaw), s = std::sin(kYaw);
  return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}

std::optional<double> ray_box(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, Vec3& normal) {
  double t0 = 1e-4, t1 = 1e30;
  int axis = -1;
  double sign = 0;
  const double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(dd[a]) < 1e-12) {
      if (oo[a] < l[a] || oo[a] > h[a]) return std::nullopt;
      continue;
    }
    double ta = (l[a] - oo[a]) / dd[a], tb = (h[a] - oo[a]) / dd[a];
    double s = -1;
    if (ta > tb) std::swap(ta, tb), s = 1;
    if (ta > t0) t0 = ta, axis = a, sign = s;
    t1 = std::min(t1, tb);
    if (t0 > t1) return std::nullopt;
  }
  if (axis < 0) return std::nullopt;
  normal = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  return t0;
}

Hit trace(Vec3 o, Vec3 d, bool with_water) {
  Hit hit;
  auto take = [&](double t, Vec3 n, Hit::Kind k) {
    if (t > 1e-4 && t < hit.t) hit = {t, n, k};
  };
  if (d.x > 0) take((kHalfWidth - o.x) / d.x, {-1, 0, 0}, Hit::kWall);
  if (d.x < 0) take((-kHalfWidth - o.x) / d.x, {1, 0, 0}, Hit::kWall);
  if (d.y > 0) take((kCeiling - o.y) / d.y, {0, -1, 0}, Hit::kCeiling);
  if (d.y < 0 && with_water) take((kWater - o.y) / d.y, {0, 1, 0}, Hit::kWaterSurface);
  if (d.z > 0) {
    double t = (kEndWall - o.z) / d.z;
    Vec3 p = o + d * t;
    // An arched doorway in the far wall opens on darkness.
    double ax = p.x / 0.9, ay = (p.y - 0.2) / 0.9;
    bool open = std::fabs(p.x) < 0.9 && (p.y < 0.2 || ax * ax + ay * ay < 1);
    take(t, {0, 0, -1}, open ? Hit::kDoorway : Hit::kEnd);
  }
  for (int k = 0; k < 6; ++k) {
    double c = 2 + 4 * k;
    Vec3 n;
    for (double side : {-1.0, 1.0}) {
      Vec3 lo{side < 0 ? -kHalfWidth : kHalfWidth - 0.32, -3, c - 0.38};
      Vec3 hi{side < 0 ? -kHalfWidth + 0.32 : kHalfWidth, kCeiling, c + 0.38};
      if (auto t = ray_box(o, d, lo, hi, n)) take(*t, n, Hit::kPillar);
    }
    if (auto t = ray_box(o, d, {-kHalfWidth, kCeiling - 0.28, c - 0.3}, {kHalfWidth, kCeiling, c + 0.3}, n))
      take(*t, n, Hit::kRib);
  }
  return hit;
}

// Stone blocks: (u, v) across the face in metres. Returns albedo and bends the normal at
// the block edges so the torches pick out the mortar joints.
Rgb stone(double u, double v, double block_w, double block_h, uint32_t seed, Vec3& n, Vec3 tu, Vec3 tv) {
  double row = std::floor(v / block_h);
  double uu = u + (int64_t(row) % 2 ? block_w / 2 : 0);
  double col = std::floor(uu / block_w);
  double fu = uu / block_w - col, fv = v / block_h - row;
  float tone = 0.7f + 0.5f * hash_unit(int32_t(col), int32_t(row), seed);
  float grime = fbm(u * 3.1, v * 3.1, 4, seed + 7);
  Rgb base = lerp(hex(0x6A6458), hex(0x8A8270), grime) * tone;
  double eu = std::min(fu, 1 - fu) * block_w, ev = std::min(fv, 1 - fv) * block_h;
  double e = std::min(eu, ev);
  if (e < 0.025) return base * 0.35f;
  if (e < 0.07) {
    double k = (0.07 - e) / 0.045 * 0.7;
    Vec3 bend = eu < ev ? tu * (fu < 0.5 ? -k : k) : tv * (fv < 0.5 ? -k : k);
    n = normalize(n + bend);
  }
  float pits = fbm(u * 14, v * 14, 2, seed + 3);
  return base * (0.85f + 0.3f * pits);
}

Rgb lit(Vec3 p, Vec3 n, Rgb albedo, float wet) {
  Rgb light = {0.035f, 0.05f, 0.075f};
  // The torch the player carries, low on the left.
  {
    Vec3 l = Vec3{-0.6, -0.2, 0.6} - p;
    double dist2 = dot(l, l);
    l = l * (1.0 / std::sqrt(dist2));
    light += hex(0xFFA050) * float(std::max(0.0, dot(n, l)) * 1.6 / (1 + dist2 * 0.25));
  }
  for (const Torch& torch : kTorches) {
    Vec3 l = torch.pos - p;
    double dist2 = dot(l, l);
    l = l * (1.0 / std::sqrt(dist2));
    double diffuse = std::max(0.0, dot(n, l));
    light += kTorchLight * float(diffuse * 2.4 / (1 + dist2 * 0.9));
  }
  return albedo * light * (1 - 0.45f * wet);
}

Rgb surface_colour(Vec3 o, Vec3 d, const Hit& hit) {
  Vec3 p = o + d * hit.t;
  Vec3 n = hit.n;
  Rgb albedo;
  float wet = 0;
  switch (hit.kind) {
    case Hit::kWall:
    case Hit::kPillar:
    case Hit::kEnd: {
      bool side = std::fabs(n.x) > 0.5;
      double u = side ? p.z : p.x;
      Vec3 tu = side ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
      albedo = stone(u, p.y + 3, 0.85, 0.38, hit.kind == Hit::kPillar ? 11 : 5, n, tu, {0, 1, 0});
      // Tide marks and weed where the water has risen and fallen.
      double above = p.y - kWater;
      wet = float(smoothstep(0.9f, 0.0f, float(above)));
      float weed = fbm(u * 6, p.y * 9, 3, 21);
      if (above < 0.35 && weed > 0.45f) albedo = lerp(albedo, hex(0x2E4A22), smoothstep(0.45f, 0.6f, weed) * 0.8f);
      if (std::fabs(above - 0.55 - 0.05 * std::sin(u * 3)) < 0.03) albedo = albedo * 0.6f;
      break;
    }
    case Hit::kRib:
      albedo = stone(p.x + 5, p.z, 0.5, 0.6, 17, n, {1, 0, 0}, {0, 0, 1}) * 1.1f;
      break;
    case Hit::kCeiling:
      albedo = stone(p.x + 5, p.z, 0.7, 0.55, 13, n, {1, 0, 0}, {0, 0, 1}) * 0.8f;
      break;
    case Hit::kDoorway: {
      // A cold glow far beyond the doorway.
      double r = std::hypot(p.x, p.y + 0.3);
      return hex(0x0A2A30) * float(std::max(0.0, 1 - r / 1.1)) + hex(0x02080A);
    }
    case Hit::kWaterSurface:
      break;
  }
  return lit(p, n, albedo, wet);
}

Rgb fog(Rgb c, double t) {
  float f = float(std::exp(-t * 0.075));
  return lerp(hex(0x03070A), c, f);
}

Rgb trace_pixel(double px, double py) {
  Vec3 o{0, 0, 0};
  Vec3 d = ray_direction(px, py);
  Hit hit = trace(o, d, true);
  if (hit.kind != Hit::kWaterSurface) return fog(surface_colour(o, d, hit), hit.t);

  Vec3 p = o + d * hit.t;
  // Ripples: a few crossing swells plus noise, as a bent normal.
  auto height = [](double x, double z) {
    return 0.018 * std::sin(x * 5.0 + z * 1.3) + 0.012 * std::sin(z * 7.3 - x * 2.1) +
           0.03 * fbm(x * 2.5, z * 2.5, 3, 41);
  };
  const double e = 0.01;
  double hx = (height(p.x + e, p.z) - height(p.x - e, p.z)) / (2 * e);
  double hz = (height(p.x, p.z + e) - height(p.x, p.z - e)) / (2 * e);
  Vec3 n = normalize({-hx, 1, -hz});
  Vec3 r = d - n * (2 * dot(d, n));
  Hit bounce = trace(p, r, false);
  Rgb reflected = fog(surface_colour(p, r, bounce), bounce.t);
  double cosi = std::fabs(dot(d, n));
  float fresnel = float(0.25 + 0.7 * std::pow(1 - cosi, 3));
  Rgb body = hex(0x06181A);
  Rgb c = lerp(body, reflected * 1.2f, std::min(1.0f, fresnel + 0.3f));
  for (const Torch& torch : kTorches) {
    Vec3 l = normalize(torch.pos - p);
    double spec = std::pow(std::max(0.0, dot(r, l)), 900.0);
    c += kTorchLight * float(spec * 1.6);
  }
  return fog(c, hit.t);
}

Vec2 project(Vec3 w) {
  double c = std::cos(kYaw), s = std::sin(kYaw);
  Vec3 v{w.x * c - w.z * s, w.y, w.x * s + w.z * c};
  return {kCentreX + v.x / v.z * kFocalPx, kCentreY - v.y / v.z * kFocalPx};
}

// A flame of nested teardrops, red outside to white at the core, standing on `base` with
// its tip leaning right by `lean` pixels in the draught.
void draw_flame(Canvas& c, Vec2 base, double height, double width, double lean) {
  const Rgb layers[] = {hex(0xB8280A), hex(0xFF6A10), hex(0xFFB040), hex(0xFFF0C0)};
  for (int i = 0; i < 4; ++i) {
    double k = 1 - i * 0.2, half_h = height / 2 * k, r = width * k;
    double cy = base.y - half_h + i * height * 0.06;
    Path flame;
    for (int j = 0; j < 48; ++j) {
      double t = 2 * M_PI * j / 48;
      double y = -std::cos(t) * half_h;
      double tip = std::pow((half_h - y) / (2 * half_h), 2.0);
      double x = r * std::sin(t) * std::sin(t / 2) + tip * lean * (1 + 0.2 * std::sin(t * 5 + i));
      flame.push_back({base.x + x, cy + y});
    }
    fill_polygon(c, flame, layers[i], 0.95f);
  }
}

void draw_torch(Canvas& c, const Torch& torch) {
  Vec2 base = project(torch.pos);
  Vec2 tip = project(torch.pos + Vec3{0, 0.55, 0});
  double s = tip.y - base.y;  // negative: screen up
  double w = -s * 0.22;
  // Iron sconce and a wooden haft.
  fill_polygon(c, {{base.x - w * 0.6, base.y + 2}, {base.x + w * 0.6, base.y + 2},
                   {base.x + w * 0.3, base.y - s * 0.5}, {base.x - w * 0.3, base.y - s * 0.5}},
               hex(0x3A2616));
  fill_polygon(c, {{base.x - w, base.y}, {base.x + w, base.y}, {base.x + w * 0.7, base.y + w * 0.8},
                   {base.x - w * 0.7, base.y + w * 0.8}},
               hex(0x20201E));
  glow(c, base.x, base.y + s * 0.4, -s * 3.2, kTorchLight, 0.55f);
  draw_flame(c, {base.x, base.y + 2}, -s * 1.3, w * 1.1, w * 0.5);
  // Its broken reflection, a column of glints below the waterline.
  Vec2 mirror = project({torch.pos.x, 2 * kWater - torch.pos.y - 0.15, torch.pos.z});
  Prng rng(uint64_t(torch.pos.z * 100));
  for (int i = 0; i < 14; ++i) {
    double y = mirror.y - s * rng.range(-0.7, 0.9);
    double len = w * rng.range(0.8, 2.6);
    double x = mirror.x + rng.range(-w, w) * 0.8;
    stroke_line(c, {x - len, y}, {x + len, y}, 1.2, hex(0xFFB050), float(rng.range(0.2, 0.6)));
  }
}

void draw_skeleton(Canvas& c) {
  const double z = kGuardZ, x = kGuardX;
  double scale = kFocalPx / (z * std::cos(kYaw) + x * std::sin(kYaw));
  Vec2 feet = project({x, -1.55, z});
  auto at = [&](double dx, double dy) { return Vec2{feet.x + dx * scale, feet.y - dy * scale}; };
  const Rgb bone = hex(0xCDBB90), shade = hex(0x6E6048), dark = hex(0x1A1612);
  auto limb = [&](Vec2 a, Vec2 b, double width, Rgb col) { stroke_line(c, a, b, width * scale, col); };
  // Spear behind the body, then the legs (the water hides the shins).
  limb(at(0.42, 0.1), at(0.55, 2.25), 0.035, hex(0x4A3420));
  fill_polygon(c, {at(0.55, 2.25), at(0.59, 2.52), at(0.6, 2.22)}, hex(0x8A8C88));
  for (double side : {-1.0, 1.0}) {
    limb(at(side * 0.09, 0.95), at(side * 0.12, 0.5), 0.045, shade);
    limb(at(side * 0.12, 0.5), at(side * 0.1, 0.0), 0.04, shade);
  }
  // Pelvis, spine, ribs.
  fill_polygon(c, {at(-0.17, 1.0), at(0.17, 1.0), at(0.11, 0.86), at(-0.11, 0.86)}, shade);
  for (int i = 0; i < 7; ++i) fill_disc(c, at(0, 1.02 + i * 0.07).x, at(0, 1.02 + i * 0.07).y, 0.028 * scale, bone);
  for (int i = 0; i < 5; ++i) {
    double y = 1.22 + i * 0.075, w = 0.17 - std::abs(i - 2.2) * 0.012;
    Path rib;
    for (int j = 0; j <= 12; ++j) {
      double a = M_PI * j / 12;
      rib.push_back(at(-std::cos(a) * w, y - std::sin(a) * 0.05));
    }
    stroke_polyline(c, rib, 0.024 * scale, i % 2 ? bone : lerp(bone, shade, 0.3f));
  }
  // Rusted breastplate strap and the shoulders.
  limb(at(-0.2, 1.6), at(0.2, 1.6), 0.05, bone);
  // Arms: the left hangs, the right grips the spear.
  limb(at(-0.2, 1.6), at(-0.27, 1.25), 0.035, bone);
  limb(at(-0.27, 1.25), at(-0.3, 0.95), 0.03, shade);
  fill_disc(c, at(-0.3, 0.92).x, at(-0.3, 0.92).y, 0.035 * scale, shade);
  limb(at(0.2, 1.6), at(0.36, 1.35), 0.035, bone);
  limb(at(0.36, 1.35), at(0.47, 1.15), 0.03, bone);
  fill_disc(c, at(0.48, 1.13).x, at(0.48, 1.13).y, 0.04 * scale, bone);
  // Skull with a rusted helm and embers for eyes.
  Vec2 skull = at(0, 1.82);
  fill_disc(c, skull.x, skull.y, 0.12 * scale, bone);
  fill_polygon(c, {at(-0.08, 1.74), at(0.08, 1.74), at(0.06, 1.64), at(-0.06, 1.64)}, bone);
  fill_polygon(c, ellipse_path(skull.x, skull.y - 0.05 * scale, 0.14 * scale, 0.09 * scale, 40), hex(0x5A3A22));
  for (double side : {-1.0, 1.0}) {
    Vec2 eye = at(side * 0.045, 1.81);
    fill_disc(c, eye.x, eye.y, 0.032 * scale, dark);
    fill_disc(c, eye.x, eye.y, 0.012 * scale, hex(0xFF5020));
    glow(c, eye.x, eye.y, 0.09 * scale, hex(0xFF3010), 0.6f);
  }
  fill_polygon(c, {at(-0.02, 1.74), at(0.02, 1.74), at(0, 1.78)}, dark);
  for (int i = -2; i <= 2; ++i) c.fill_rect(int(at(i * 0.02, 1.68).x), int(at(0, 1.69).y), int(at(i * 0.02, 1.68).x) + 1, int(at(0, 1.65).y), dark, 0.7f);
  // Torchlight from the right wall warms his right side.
  glow(c, at(0.25, 1.3).x, at(0.25, 1.3).y, 0.6 * scale, hex(0x804010), 0.18f);
}

void reflect_band(Canvas& c, int x0, int x1, int waterline, int depth) {
  // The skeleton's reflection: mirrored rows, shaken sideways by the ripples.
  for (int y = waterline; y < std::min(kViewHeight, waterline + depth); ++y) {
    int src_y = 2 * waterline - y - 1;
    double shake = 3.0 * std::sin(y * 0.9) + 2.0 * std::sin(y * 0.37);
    float alpha = 0.45f * (1 - float(y - waterline) / depth);
    for (int x = x0; x < x1; ++x) c.blend(x, y, c.sample(x + int(shake), src_y) * 0.7f, alpha);
  }
}

// The torch in the player's hand, rising from the lower left of the view.
void draw_held_torch(Canvas& c) {
  const Vec2 grip{70, 410}, head{128, 300};
  stroke_line(c, grip, head, 22, hex(0x2A1A0E));
  stroke_line(c, grip + Vec2{4, 0}, head + Vec2{4, 0}, 8, hex(0x6A4424));
  // Rag wrappings, lit from the flame above.
  fill_polygon(c, transform(ellipse_path(0, 0, 24, 15, 32), -1.1, 1, head + Vec2{0, 8}), hex(0x4A3020));
  for (int k = 0; k < 3; ++k)
    stroke_line(c, head + Vec2{-14.0 + k * 6, 22.0 - k * 8}, head + Vec2{12.0 + k * 6, 4.0 - k * 8}, 3, hex(0x7A5A3A));
  glow(c, head.x, head.y - 40, 230, kTorchLight, 0.5f);
  draw_flame(c, head + Vec2{0, 8}, 104, 26, 18);
  glow(c, head.x + 4, head.y - 30, 60, hex(0xFFE0A0), 0.6f);
}

void draw_hud(Canvas& c) {
  // Carved stone with a bevel.
  c.shade_rows(kViewHeight, kPictureHeight, [](double x, double y) {
    float n = fbm(x * 0.05, y * 0.05, 4, 77), fine = fbm(x * 0.4, y * 0.4, 2, 78);
    return lerp(hex(0x3A3630), hex(0x6A6254), n) * (0.85f + 0.3f * fine);
  });
  c.fill_rect(0, kViewHeight, 640, kViewHeight + 3, hex(0x9A9078));
  c.fill_rect(0, kViewHeight + 3, 640, kViewHeight + 5, hex(0x141210));
  TextStyle label = plain(hex(0xE8D8A8));
  label.shadow_dx = label.shadow_dy = 1;
  label.shadow_alpha = 0.9f;
  auto bar = [&](int x, int y, double fill, Rgb hi, Rgb lo, const char* name, const char* value) {
    c.fill_rect(x - 2, y - 2, x + 182, y + 16, hex(0x0E0C0A));
    c.fill_rect(x, y, x + 180, y + 14, hex(0x201A16));
    int w = int(180 * fill);
    for (int yy = 0; yy < 14; ++yy) {
      float t = std::fabs(yy - 4.5f) / 9.5f;
      c.fill_rect(x, y + yy, x + w, y + yy + 1, lerp(hi, lo, t));
    }
    draw_text(c, x - 34, y - 1, name, label);
    draw_text(c, x + 186, y - 1, value, label);
  };
  bar(52, 418, 0.72, hex(0xFF5040), hex(0x6A0A08), "HP", "72");
  bar(52, 446, 0.45, hex(0x60A0FF), hex(0x0A1A6A), "MP", "45");
  // A brass compass with its needle towards the north-west.
  const double cx = 452, cy = 440;
  fill_disc(c, cx, cy, 36, hex(0x1A1410));
  fill_ring(c, cx, cy, 30, 35, hex(0xB08A3A));
  fill_ring(c, cx, cy, 30, 31.5, hex(0xFFE090));
  fill_disc(c, cx, cy, 30, hex(0x2A2418));
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8;
    double r0 = i % 4 ? 25 : 21;
    stroke_line(c, {cx + std::cos(a) * r0, cy + std::sin(a) * r0}, {cx + std::cos(a) * 29, cy + std::sin(a) * 29}, 1.2, hex(0xC8A860));
  }
  double heading = -0.6;
  Vec2 tipn{cx + std::sin(heading) * 24, cy - std::cos(heading) * 24};
  Vec2 tips{cx - std::sin(heading) * 24, cy + std::cos(heading) * 24};
  Vec2 side{std::cos(heading) * 5, std::sin(heading) * 5};
  fill_polygon(c, {tipn, Vec2{cx, cy} + side, Vec2{cx, cy} - side}, hex(0xE03020));
  fill_polygon(c, {tips, Vec2{cx, cy} - side, Vec2{cx, cy} + side}, hex(0xE8E0D0));
  fill_disc(c, cx, cy, 3, hex(0xFFE090));
  draw_text(c, int(cx) - 4, int(cy) - 58 + 8, "N", plain(hex(0xFFE090)));
  // Quick slots: a key and a healing draught.
  for (int i = 0; i < 3; ++i) {
    int x = 510 + i * 42, y = 420;
    c.fill_rect(x, y, x + 36, y + 36, hex(0x141210));
    c.fill_rect(x + 2, y + 2, x + 34, y + 34, hex(0x2C2620));
  }
  fill_ring(c, 522, 432, 4, 7, hex(0xD0A840));
  stroke_line(c, {527, 437}, {540, 450}, 3, hex(0xD0A840));
  stroke_line(c, {536, 446}, {532, 450}, 2.5, hex(0xD0A840));
  fill_disc(c, 570, 443, 10, hex(0xC01830));
  fill_disc(c, 567, 440, 3, hex(0xFF90A0));
  c.fill_rect(566, 426, 574, 434, hex(0x806040));
  draw_text(c, 598, 422, "3", label);
  // The level banner and a message from the game.
  TextStyle banner = plain(hex(0xA8C8C0));
  banner.shadow_dx = banner.shadow_dy = 1;
  banner.shadow_alpha = 1;
  draw_text(c, 12, 10, "LEVEL 4: THE DROWNED CHAPEL", banner);
  TextStyle warn = plain(hex(0xFFD070));
  warn.shadow_dx = warn.shadow_dy = 1;
  warn.shadow_alpha = 1;
  draw_text_centred(c, 320, 370, "The water is rising...", warn);
}

}  // namespace

Canvas paint_deepvault() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.shade_rows_antialiased(0, kViewHeight, trace_pixel);
  for (const Torch& t : kTorches) draw_torch(c, t);
  // The guard is a sprite: hard edges and an outline of the corridor's soot black.
  outline_outside(c, stamp_hard(c, draw_skeleton), hex(0x03070A));
  Vec2 waterline = project({kGuardX, kWater, kGuardZ});
  double scale = kFocalPx / kGuardZ;
  int wl = int(waterline.y);
  reflect_band(c, int(waterline.x - 0.5 * scale), int(waterline.x + 0.8 * scale), wl, int(1.4 * scale));
  // Water closes over his knees with a ring of ripples.
  c.fill_rect(int(waterline.x - 0.3 * scale), wl, int(waterline.x + 0.3 * scale), wl + 1, hex(0x304848), 0.3f);
  for (int i = 0; i < 3; ++i) {
    double rx = (0.25 + i * 0.18) * scale, ry = rx * 0.12;
    Path outer = ellipse_path(waterline.x, wl + 1, rx, ry, 64);
    Path inner = reversed(ellipse_path(waterline.x, wl + 1, rx - 1.5, ry - 0.6, 64));
    fill_contours(c, {outer, inner}, [](double, double) { return hex(0x8AA8A0); }, 0.5f - i * 0.13f);
  }
  draw_held_torch(c);
  // The corridor on the palette of a torch-lit catacomb: warm stone from soot black to
  // flame white, a cold grey for the stone beyond the torches, weed green, the water's
  // teal and the guard's red eyes, dithered where the light slopes.
  static const ColourRamp warm({hex(0x03070A), hex(0x1A120C), hex(0x3A2414), hex(0x6A4020), hex(0xA8642E), hex(0xE09848), hex(0xFFE0A0), hex(0xFFFFF0)}, 12);
  static const ColourRamp grey({hex(0x03070A), hex(0x141618), hex(0x2A2C2C), hex(0x4A4A44), hex(0x7A766A), hex(0xB8B0A0)}, 7);
  static const ColourRamp weed({hex(0x03070A), hex(0x142014), hex(0x2E4A22), hex(0x5A7A34)}, 5);
  static const ColourRamp water({hex(0x03070A), hex(0x06181A), hex(0x0A2A30), hex(0x2A5A5A), hex(0x8AA8A0)}, 6);
  static const ColourRamp blood({hex(0x03070A), hex(0x3A0808), hex(0x8A1A10), hex(0xE04020), hex(0xFF9060)}, 5);
  repaint_onto_ramps(c, 0, kViewHeight, {&warm, &grey, &weed, &water, &blood});
  draw_hud(c);
  return c;
}

}  // namespace picgen
