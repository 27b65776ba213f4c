// Anti-aliased shapes. Polygons are scan-converted on sub-scanlines with exact horizontal
// coverage, so edges come out smooth at any angle before the picture loses its colours.
#pragma once

#include <functional>
#include <vector>

#include "raster/canvas.h"

namespace picgen {

using Path = std::vector<Vec2>;
using Shader = std::function<Rgb(double x, double y)>;

// Fills the union of contours (non-zero winding, so holes need the opposite direction).
void fill_contours(Canvas& canvas, const std::vector<Path>& contours, const Shader& shader,
                   float alpha = 1);
void fill_polygon(Canvas& canvas, const Path& path, Rgb colour, float alpha = 1);
void fill_polygon(Canvas& canvas, const Path& path, const Shader& shader, float alpha = 1);

void fill_disc(Canvas& canvas, double cx, double cy, double radius, Rgb colour, float alpha = 1);
void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour,
                  float alpha = 1);
// A ring between two radii (gauge bezels, the emblem's border).
void fill_ring(Canvas& canvas, double cx, double cy, double r_inner, double r_outer, Rgb colour,
               float alpha = 1);
void stroke_line(Canvas& canvas, Vec2 a, Vec2 b, double width, Rgb colour, float alpha = 1);
void stroke_polyline(Canvas& canvas, const Path& points, double width, Rgb colour,
                     float alpha = 1);
// Additive light with a smooth falloff to zero at `radius`.
void glow(Canvas& canvas, double cx, double cy, double radius, Rgb colour, float intensity);

Path rect_path(double x0, double y0, double x1, double y1);
Path ellipse_path(double cx, double cy, double rx, double ry, int segments = 64);
// Rotates and moves a path drawn around the origin.
Path transform(const Path& path, double angle_rad, double scale, Vec2 offset);
// Reverses direction, to cut a hole out of a non-zero fill.
Path reversed(Path path);

}  // namespace picgen
