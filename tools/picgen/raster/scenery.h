// Landscape pieces more than one picture paints: ridges and hills, pine trees, and water
// that mirrors what stands above it.
#pragma once

#include <functional>

#include "raster/shapes.h"

namespace picgen {

// Fills every column from ridge(x) down to y_bottom; the top pixel is anti-aliased.
void fill_below(Canvas& canvas, const std::function<double(double x)>& ridge, double y_bottom,
                const Shader& shader);
// A conifer of stacked tiers; `lit` is the side facing the light (to the right), `snow`
// (0..1) whitens the tier tops.
void pine_tree(Canvas& canvas, double x, double base_y, double height, Rgb dark, Rgb lit,
               float snow = 0);
// Mirrors the rows above `waterline` into [waterline, y_end), shaken sideways by ripples,
// tinted and darkened by `strength` towards the viewer.
void mirror_water(Canvas& canvas, int waterline, int y_end, Rgb tint, float tint_amount,
                  uint32_t seed);

}  // namespace picgen
