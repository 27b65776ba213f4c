// Gallery 2, Starlance: Vanguard. A dogfight above a ringed gas giant: nebula and stars,
// an enemy fighter modelled and pixelled with volume, lasers, and the cockpit with its radar.
#include <algorithm>
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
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
      if (d2 < 1 - 0.5 / kPlanetR) {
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
        // Ordered dither in place of a smooth shading: the bands of a hand-shaded sphere.
        c.at(x, y) = posterise(col, 9, x, y);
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

// The enemy fighter is modelled, not drawn: a lofted fuselage with a bubble canopy, thick
// swept wings with gun pods, canted fins and twin nozzles. Each pixel takes the nearest
// facet (a small depth buffer), its light is dithered onto that material's short ramp, and
// the silhouette, panel seams and sunward rims are then placed pixel by pixel.
enum Material { kHull, kMarking, kGlass, kMetal, kNozzle, kMaterials };

struct Triangle {
  Vec3 v[3];
  Material material;
  int panel;  // triangles of one panel meet without a seam
};

using Mesh = std::vector<Triangle>;

void add_quad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Material m) {
  int panel = mesh.empty() ? 0 : mesh.back().panel + 1;
  mesh.push_back({{a, b, c}, m, panel});
  mesh.push_back({{a, c, d}, m, panel});
}

Vec3 mix(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

// A body of revolution along z through stations {z, centre x, centre y, half width,
// half height}, `sides` facets round (offset half a facet, so it has a flat top).
struct Station {
  double z, cx, cy, rx, ry;
};

void add_loft(Mesh& mesh, const std::vector<Station>& stations, int sides, Material m) {
  auto point = [&](const Station& s, int k) {
    double a = (k + 0.5) * 2 * M_PI / sides;
    return Vec3{s.cx + std::cos(a) * s.rx, s.cy + std::sin(a) * s.ry, s.z};
  };
  for (size_t i = 0; i + 1 < stations.size(); ++i)
    for (int k = 0; k < sides; ++k)
      add_quad(mesh, point(stations[i], k), point(stations[i], k + 1), point(stations[i + 1], k + 1),
               point(stations[i + 1], k), m);
}

// A wing as a slab: top and bottom skins, leading and trailing edges, and the tip.
void add_wing(Mesh& mesh, double side) {
  auto at = [&](double x, double y, double z) { return Vec3{side * x, y, z}; };
  const Vec3 root_lead_top = at(0.34, 0.07, 0.9), root_trail_top = at(0.36, 0.07, -1.45);
  const Vec3 tip_lead_top = at(2.25, -0.06, -0.85), tip_trail_top = at(2.3, -0.06, -1.45);
  const Vec3 down{0, -0.14, 0}, tip_down{0, -0.05, 0};
  // The top skin in panels: a red band along the leading edge, then two plates.
  auto skin = [&](double u, double v) {
    return mix(mix(root_lead_top, tip_lead_top, u), mix(root_trail_top, tip_trail_top, u), v);
  };
  add_quad(mesh, skin(0, 0), skin(1, 0), skin(1, 0.3), skin(0, 0.3), kMarking);
  add_quad(mesh, skin(0, 0.3), skin(0.55, 0.3), skin(0.55, 1), skin(0, 1), kHull);
  add_quad(mesh, skin(0.55, 0.3), skin(1, 0.3), skin(1, 1), skin(0.55, 1), kHull);
  add_quad(mesh, root_lead_top + down, tip_lead_top + tip_down, tip_trail_top + tip_down,
           root_trail_top + down, kHull);
  add_quad(mesh, root_lead_top, tip_lead_top, tip_lead_top + tip_down, root_lead_top + down, kHull);
  add_quad(mesh, root_trail_top, tip_trail_top, tip_trail_top + tip_down, root_trail_top + down, kMetal);
  add_quad(mesh, tip_lead_top, tip_trail_top, tip_trail_top + tip_down, tip_lead_top + tip_down, kHull);
  // A gun pod under each tip.
  add_loft(mesh, {{0.5, side * 2.2, -0.12, 0, 0}, {0.2, side * 2.2, -0.12, 0.07, 0.07},
                  {-1.55, side * 2.2, -0.12, 0.08, 0.08}, {-1.65, side * 2.2, -0.12, 0.05, 0.05}},
           6, kMetal);
}

void add_fin(Mesh& mesh, double side) {
  auto at = [&](double x, double y, double z) { return Vec3{side * x, y, z}; };
  const Vec3 thick{side * 0.03, 0, 0};
  Vec3 a = at(0.18, 0.2, -0.55), b = at(0.22, 0.2, -1.55), c = at(0.62, 0.85, -1.6), d = at(0.55, 0.85, -1.2);
  add_quad(mesh, a, b, c, d, kHull);
  add_quad(mesh, a + thick, b + thick, c + thick, d + thick, kHull);
  add_quad(mesh, d, c, c + thick, d + thick, kMarking);
}

Mesh fighter_mesh() {
  Mesh mesh;
  add_loft(mesh, {{2.7, 0, 0, 0, 0}, {2.1, 0, 0.02, 0.13, 0.1}, {1.1, 0, 0.04, 0.3, 0.22},
                  {0.0, 0, 0.04, 0.4, 0.28}, {-0.9, 0, 0.02, 0.42, 0.27}, {-1.5, 0, 0, 0.38, 0.24}},
           8, kHull);
  // Canopy: a glass bubble riding on the spine.
  add_loft(mesh, {{1.45, 0, 0.2, 0, 0}, {1.05, 0, 0.22, 0.14, 0.13}, {0.4, 0, 0.24, 0.19, 0.2},
                  {-0.2, 0, 0.22, 0.13, 0.12}, {-0.55, 0, 0.2, 0, 0}},
           8, kGlass);
  for (double side : {-1.0, 1.0}) {
    add_wing(mesh, side);
    add_fin(mesh, side);
    // Twin engines: a short metal bell and its glowing throat.
    add_loft(mesh, {{-1.3, side * 0.2, -0.02, 0.17, 0.15}, {-1.75, side * 0.2, -0.02, 0.16, 0.14}}, 8, kMetal);
    add_loft(mesh, {{-1.75, side * 0.2, -0.02, 0.13, 0.11}, {-1.7, side * 0.2, -0.02, 0, 0}}, 8, kNozzle);
  }
  return mesh;
}

struct FighterView {
  Vec2 centre;
  double size = 0;
  std::vector<Vec2> nozzles;
};

FighterView paint_fighter(Canvas& c) {
  // Hue-shifted ramps: shadows lean blue, lights lean warm, as the sun is a warm one.
  const ColourRamp ramps[kMaterials] = {
      ColourRamp({hex(0x0C0E1C), hex(0x3A4258), hex(0x7E8A9C), hex(0xC8CCC8), hex(0xFFF4DC)}, 7),
      ColourRamp({hex(0x1A0614), hex(0x6A1420), hex(0xB83224), hex(0xF07A40), hex(0xFFD8A0)}, 6),
      ColourRamp({hex(0x020A18), hex(0x0A3050), hex(0x1C7898), hex(0x70D8E8), hex(0xF0FFFF)}, 5),
      ColourRamp({hex(0x08080C), hex(0x262A34), hex(0x525866), hex(0x9098A0)}, 4),
      ColourRamp({hex(0x2060C0), hex(0x80C0FF), hex(0xFFFFFF)}, 3),
  };
  const Mesh mesh = fighter_mesh();
  const double yaw = -2.45, pitch = -0.42, roll = 0.42;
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
  const Vec3 sun = normalize({0.7, 0.55, -0.45});  // world: y up, z away

  const int w = c.width(), h = c.height();
  std::vector<float> depth(size_t(w) * h, 1e9f);
  std::vector<int> face(size_t(w) * h, -1);
  std::vector<float> light(mesh.size());
  std::vector<Vec3> normals(mesh.size());
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (size_t f = 0; f < mesh.size(); ++f) {
    Vec3 world[3];
    Vec2 s[3];
    for (int k = 0; k < 3; ++k) {
      world[k] = rotate(mesh[f].v[k]) + position;
      s[k] = project(world[k]);
      x0 = std::min(x0, s[k].x), x1 = std::max(x1, s[k].x), y0 = std::min(y0, s[k].y), y1 = std::max(y1, s[k].y);
    }
    Vec3 n = cross(world[1] - world[0], world[2] - world[0]);
    if (length(n) < 1e-12) continue;
    n = normalize(n);
    if (dot(n, world[0]) > 0) n = n * -1;  // two-sided: face the viewer
    normals[f] = n;
    float diffuse = float(std::max(0.0, dot(n, sun)));
    float planet_bounce = float(std::max(0.0, dot(n, normalize({-1, 0.2, 0})))) * 0.18f;
    light[f] = 0.08f + 0.72f * diffuse + planet_bounce;
    double area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::fabs(area) < 1e-9) continue;
    int bx0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int bx1 = std::min(w - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int by0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int by1 = std::min(h - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = by0; y <= by1; ++y)
      for (int x = bx0; x <= bx1; ++x) {
        double px = x + 0.5, py = y + 0.5;
        double b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        double b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        double b2 = 1 - b0 - b1;
        if (b0 < 0 || b1 < 0 || b2 < 0) continue;
        float z = float(b0 * world[0].z + b1 * world[1].z + b2 * world[2].z);
        size_t i = size_t(y) * w + x;
        if (z < depth[i]) depth[i] = z, face[i] = int(f);
      }
  }
  PixelMask body(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (face[size_t(y) * w + x] >= 0) body.set(x, y);
  const double view_x = (x0 + x1) / 2, view_y = (y0 + y1) / 2;
  auto face_at = [&](int x, int y) { return body(x, y) ? face[size_t(y) * w + x] : -1; };
  // Shade, then darken the pixel on the shadowed side of every crease: panel seams.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int f = face_at(x, y);
      if (f < 0) continue;
      const ColourRamp& r = ramps[mesh[size_t(f)].material];
      // Light falls off a little across each plate, so flat panels show a dithered slope.
      float across = float(((x - view_x) * 0.7 - (y - view_y) * 0.55) * 0.0022);
      int shade = r.index(light[size_t(f)] + across, x, y);
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
        int g = face_at(x + dx, y + dy);
        if (g < 0 || g == f) continue;
        if (mesh[size_t(f)].panel == mesh[size_t(g)].panel) continue;
        bool crease = dot(normals[size_t(f)], normals[size_t(g)]) < 0.93 ||
                      mesh[size_t(f)].material != mesh[size_t(g)].material;
        // Creases shade the darker side; a seam across a flat plate marks the lower panel.
        if (crease ? light[size_t(f)] < light[size_t(g)] : g < f) shade = std::max(0, shade - 1);
      }
      c.at(x, y) = r[shade];
    }
  // Rims towards the sun (up and right on screen) take each material's top shade.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int f = face_at(x, y);
      if (f < 0 || (face_at(x + 1, y) >= 0 && face_at(x, y - 1) >= 0)) continue;
      if (light[size_t(f)] < 0.45f) continue;
      const ColourRamp& r = ramps[mesh[size_t(f)].material];
      c.at(x, y) = r[r.size() - 1];
    }
  outline_outside(c, body, hex(0x05060C));

  FighterView view;
  view.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
  view.size = std::max(x1 - x0, y1 - y0) * 0.75;
  for (double side : {-1.0, 1.0}) view.nozzles.push_back(project(rotate({side * 0.2, -0.02, -1.8}) + position));
  return view;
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
    // Riveted plate: two shades of gunmetal, crosshatched where the wear shows.
    fill_polygon(c, p, [&](double x, double y) {
      float n = fbm(x * 0.08, y * 0.08, 2, 55);
      return 0.4f * n + 0.25f > bayer4(int(x), int(y)) ? metal : lerp(deep, metal, 0.6f);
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
  paint_lasers(c);
  // Space on a few ramps: the nebula's violet and teal, its pink heart, the planet's
  // bands and the stars' blue-white, dithered where the clouds thin out.
  static const ColourRamp violet({hex(0x02030A), hex(0x140A2A), hex(0x2E1248), hex(0x5A2A78), hex(0x9A4A98)}, 7);
  static const ColourRamp teal({hex(0x02030A), hex(0x06222C), hex(0x0E4A5A), hex(0x3A8A9A)}, 5);
  static const ColourRamp pink({hex(0x2E1248), hex(0x7A2A6A), hex(0xC04A80), hex(0xF08AA8)}, 4);
  static const ColourRamp planet({hex(0x0A0604), hex(0x3A1A0C), hex(0x7A3A1A), hex(0xC8844A), hex(0xEAD0A0), hex(0xFFF4E0)}, 9);
  static const ColourRamp starlight({hex(0x02030A), hex(0x3A4A7A), hex(0xA0C0FF), hex(0xFFFFFF)}, 6);
  static const ColourRamp red_fire({hex(0x2A0404), hex(0xA01810), hex(0xFF3020), hex(0xFFB0A0)}, 5);
  static const ColourRamp green_fire({hex(0x042A0A), hex(0x20A040), hex(0x60FF80), hex(0xD0FFE0)}, 5);
  repaint_onto_ramps(c, 0, 400, {&violet, &teal, &pink, &planet, &starlight, &red_fire, &green_fire});
  FighterView fighter = paint_fighter(c);
  // The exhausts burn over the outline: light, not paint.
  for (const Vec2& n : fighter.nozzles) {
    glow(c, n.x, n.y, 22, hex(0x60A0FF), 0.6f);
    glow(c, n.x, n.y, 7, hex(0xFFFFFF), 0.5f);
  }
  paint_reticle(c, fighter.centre, fighter.size);
  paint_cockpit(c);
  return c;
}

}  // namespace picgen
