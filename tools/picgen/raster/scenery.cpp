/*
 * Paints landscape elements straight onto a Canvas, over whatever is already there. Hills and
 * trees are blended in with soft edges, while the water reads back rows painted earlier and
 * overwrites its own, so everything that should be reflected has to be on the canvas before
 * mirror_water runs.
 */
#include "raster/scenery.h"

#include <cmath>

#include "raster/noise.h"

namespace picgen {

void fill_below(Canvas& canvas, const std::function<double(double x)>& ridge, double y_bottom,
                const Shader& shader) {
  for (int x = 0; x < canvas.width(); ++x) {
    double top = ridge(x + 0.5);
    int y0 = std::max(0, int(std::floor(top)));
    int y1 = std::min(canvas.height(), int(std::ceil(y_bottom)));
    for (int y = y0; y < y1; ++y) {
      // With top at 10.3, row 10 gets a cover of 0.7 and the rows below it clamp to 1.
      float cover = clamp01(float(y + 1 - top));
      canvas.blend(x, y, shader(x + 0.5, y + 0.5), cover);
    }
  }
}

void pine_tree(Canvas& canvas, double x, double base_y, double height, Rgb dark, Rgb lit, float snow) {
  double trunk_w = height * 0.05;
  fill_polygon(canvas, rect_path(x - trunk_w, base_y - height * 0.2, x + trunk_w, base_y), hex(0x2A1A10));
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    double t = double(i) / tiers;
    // Tiers are drawn from the ground up, so a higher one overlaps the one beneath. The last has t
    // = 0.75, which puts its tip 1.14 times height above base_y, not at height itself.
    double bottom = base_y - height * (0.12 + 0.8 * t);
    double top = bottom - height * 0.42;
    double half = height * 0.3 * (1 - t * 0.7);
    Path left = {{x, top}, {x, bottom + half * 0.12}, {x - half, bottom}};
    Path right = {{x, top}, {x + half, bottom}, {x, bottom + half * 0.12}};
    fill_polygon(canvas, left, dark);
    fill_polygon(canvas, right, lit);
    if (snow > 0) {
      Path cap = {{x, top}, {x + half * 0.55, top + (bottom - top) * 0.5}, {x, top + (bottom - top) * 0.38},
                  {x - half * 0.55, top + (bottom - top) * 0.5}};
      fill_polygon(canvas, cap, hex(0xE8F0FF), snow);
    }
  }
}

void mirror_water(Canvas& canvas, int waterline, int y_end, Rgb tint, float tint_amount, uint32_t seed) {
  y_end = std::min(y_end, canvas.height());
  for (int y = waterline; y < y_end; ++y) {
    double depth = double(y - waterline + 1);
    // The first water row copies waterline - 1, the next waterline - 2, and so on. Sources stay
    // above the waterline, so a reflected row is not read back as a source.
    int src_y = 2 * waterline - y - 1;
    for (int x = 0; x < canvas.width(); ++x) {
      // Ripples grow towards the viewer; the noise breaks up the regular sine.
      double shake = (0.6 + depth * 0.05) *
                     (std::sin(y * 0.8 + x * 0.02) * 2 + (fbm(x * 0.02, y * 0.25, 2, seed) - 0.5) * 8);
      Rgb c = canvas.sample(int(x + shake), src_y);
      float fade = clamp01(tint_amount + float(depth) * 0.002f);
      canvas.at(x, y) = lerp(c * 0.85f, tint, fade);
    }
  }
}

}  // namespace picgen
