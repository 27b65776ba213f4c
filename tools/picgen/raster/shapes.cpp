/*
 * Works out how much of each pixel a shape covers and blends its colour in that proportion.
 * Outlined shapes become closed paths that end up in fill_contours, which finds where
 * sub-scanlines cross the edges and sums the spans between crossings in a row buffer. Discs and
 * glows skip paths and take their strength from the distance to the centre. The direction of a
 * path matters, because it sets the sign of its winding.
 */
#include "raster/shapes.h"

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

constexpr int kSubScanlines = 5;

struct Crossing {
  double x = 0;
  int winding = 0;
};

// Adds the coverage of span [xa, xb) on one sub-scanline into `row`.
void add_span(std::vector<float>& row, double xa, double xb, float weight) {
  int width = int(row.size());
  // Clamping also makes a span wholly left or right of the canvas empty, so the test below drops
  // it and ia is a valid index from there on.
  xa = std::clamp(xa, 0.0, double(width));
  xb = std::clamp(xb, 0.0, double(width));
  if (xb <= xa) return;
  int ia = int(xa), ib = int(xb);
  if (ia == ib) {
    row[ia] += float(xb - xa) * weight;
    return;
  }
  // For the span 2.25 to 5.5, pixel 2 gets 0.75 of the weight, pixels 3 and 4 get all of it and
  // pixel 5 gets 0.5.
  row[ia] += float(ia + 1 - xa) * weight;
  for (int i = ia + 1; i < ib; ++i) row[i] += weight;
  // A span reaching the right edge has ib equal to width, one past the last element.
  if (ib < width) row[ib] += float(xb - ib) * weight;
}

}  // namespace

void fill_contours(Canvas& canvas, const std::vector<Path>& contours, const Shader& shader,
                   float alpha) {
  double min_y = 1e30, max_y = -1e30, min_x = 1e30, max_x = -1e30;
  for (const Path& p : contours)
    for (const Vec2& v : p) {
      min_y = std::min(min_y, v.y), max_y = std::max(max_y, v.y);
      min_x = std::min(min_x, v.x), max_x = std::max(max_x, v.x);
    }
  int y0 = std::max(0, int(std::floor(min_y)));
  int y1 = std::min(canvas.height(), int(std::ceil(max_y)));
  // Spans only ever cover the columns between the outline's leftmost and rightmost points.
  const double width = canvas.width();
  const int x0 = int(std::clamp(min_x, 0.0, width));
  const int x1 = std::min(canvas.width(), int(std::clamp(max_x, 0.0, width)) + 1);
  std::vector<float> coverage(canvas.width());
  std::vector<Crossing> crossings;
  for (int y = y0; y < y1; ++y) {
    std::fill(coverage.begin() + x0, coverage.begin() + std::max(x0, x1), 0.0f);
    bool any = false;
    for (int s = 0; s < kSubScanlines; ++s) {
      // Samples sit in the middle of each fifth of the row: y + 0.1, 0.3, 0.5, 0.7 and 0.9.
      double sy = y + (s + 0.5) / kSubScanlines;
      crossings.clear();
      for (const Path& p : contours) {
        for (size_t i = 0; i < p.size(); ++i) {
          Vec2 a = p[i], b = p[(i + 1) % p.size()];
          // A point exactly on sy counts as above it, so a vertex shared by two descending edges
          // yields one crossing: at sy = 5, the edge from 3 to 5 is skipped and the one from 5 to
          // 8 counts. Horizontal edges are skipped too, which keeps the division below from
          // dividing by zero.
          if ((a.y <= sy) == (b.y <= sy)) continue;
          double x = a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x);
          crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
      }
      if (crossings.empty()) continue;
      // Winding is summed from left to right, so the crossings need to be in x order first.
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      int winding = 0;
      // The last crossing starts no span: closed contours bring the winding back to zero there. In
      // a ring, the outer edge gives 1 and the reversed inner edge takes it to 0, leaving the hole
      // unpainted.
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        if (winding != 0) {
          add_span(coverage, crossings[i].x, crossings[i + 1].x, 1.0f / kSubScanlines);
          any = true;
        }
      }
    }
    if (!any) continue;
    for (int x = x0; x < x1; ++x) {
      // Spans of one sub-scanline do not overlap, so the sum passes 1 only through float rounding.
      float c = std::min(coverage[x], 1.0f);
      if (c > 0.002f) canvas.blend(x, y, shader(x + 0.5, y + 0.5), c * alpha);
    }
  }
}

void fill_polygon(Canvas& canvas, const Path& path, const Shader& shader, float alpha) {
  fill_contours(canvas, {path}, shader, alpha);
}

void fill_polygon(Canvas& canvas, const Path& path, Rgb colour, float alpha) {
  fill_contours(canvas, {path}, [colour](double, double) { return colour; }, alpha);
}

void fill_disc(Canvas& canvas, double cx, double cy, double radius, Rgb colour, float alpha) {
  int x0 = int(std::floor(cx - radius - 1)), x1 = int(std::ceil(cx + radius + 1));
  int y0 = int(std::floor(cy - radius - 1)), y1 = int(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Distance stands in for exact coverage: a pixel centre on the radius gets 0.5, with full
      // cover from half a pixel inside and none from half a pixel outside.
      float c = clamp01(float(radius - d + 0.5));
      if (c > 0) canvas.blend(x, y, colour, c * alpha);
    }
}

void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour,
                  float alpha) {
  fill_polygon(canvas, ellipse_path(cx, cy, rx, ry, 96), colour, alpha);
}

void fill_ring(Canvas& canvas, double cx, double cy, double r_inner, double r_outer, Rgb colour,
               float alpha) {
  fill_contours(canvas,
                {ellipse_path(cx, cy, r_outer, r_outer, 128),
                 reversed(ellipse_path(cx, cy, r_inner, r_inner, 128))},
                [colour](double, double) { return colour; }, alpha);
}

void stroke_line(Canvas& canvas, Vec2 a, Vec2 b, double width, Rgb colour, float alpha) {
  Vec2 d = b - a;
  double len = std::hypot(d.x, d.y);
  // A zero-length line has no direction, and the normal below divides by len.
  if (len <= 0) return;
  // The normal is half the width long: a line from (0, 0) to (10, 0) of width 4 gives (0, 2), so
  // the quad spans y from -2 to 2. The ends are cut square at a and b.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  fill_polygon(canvas, {a + n, b + n, b - n, a - n}, colour, alpha);
}

void stroke_polyline(Canvas& canvas, const Path& points, double width, Rgb colour, float alpha) {
  std::vector<Path> quads;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1], d = b - a;
    double len = std::hypot(d.x, d.y);
    if (len <= 0) continue;
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    // Quads overlap at the joints; one non-zero fill keeps them from darkening twice.
    quads.push_back({a + n, b + n, b - n, a - n});
    if (i > 0) quads.push_back(ellipse_path(a.x, a.y, width / 2, width / 2, 16));
  }
  if (!quads.empty())
    fill_contours(canvas, quads, [colour](double, double) { return colour; }, alpha);
}

void glow(Canvas& canvas, double cx, double cy, double radius, Rgb colour, float intensity) {
  int x0 = int(cx - radius), x1 = int(cx + radius) + 1;
  int y0 = int(cy - radius), y1 = int(cy + radius) + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      // The falloff is an even power of 1 - d and would rise again beyond the radius.
      if (d >= 1) continue;
      float f = float((1 - d) * (1 - d));
      // The light falls with the fourth power of 1 - d, so halfway out it is down to 1/16 of
      // intensity.
      canvas.add(x, y, colour, f * f * intensity);
    }
}

Path rect_path(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Path ellipse_path(double cx, double cy, double rx, double ry, int segments) {
  Path p;
  p.reserve(segments);
  // The starting point is not repeated at the end; fill_contours joins the last point to the
  // first.
  for (int i = 0; i < segments; ++i) {
    double a = 2 * M_PI * i / segments;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

Path transform(const Path& path, double angle_rad, double scale, Vec2 offset) {
  // Scale is folded into the sine and cosine, so offset is added unscaled. A quarter turn takes
  // (1, 0) to offset plus (0, scale).
  double c = std::cos(angle_rad) * scale, s = std::sin(angle_rad) * scale;
  Path out;
  out.reserve(path.size());
  for (const Vec2& v : path) out.push_back({offset.x + v.x * c - v.y * s, offset.y + v.x * s + v.y * c});
  return out;
}

Path reversed(Path path) {
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace picgen
