// The float RGB surface every picture is painted on before it is quantised.
#pragma once

#include <functional>
#include <vector>

#include "raster/colour.h"

namespace picgen {

// Calls row(y) for every y in [y0, y1), the rows spread over the machine's cores. Each
// call must write only its own row and read nothing another row writes; the result is
// then the same as row by row.
void for_rows_in_parallel(int y0, int y1, const std::function<void(int y)>& row);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgb& at(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  const Rgb& at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  // Clamped read, for effects that sample around a pixel (reflections, blur).
  Rgb sample(int x, int y) const;

  // Mixes `colour` over the pixel by `alpha` (0..1); pixels outside are ignored.
  void blend(int x, int y, Rgb colour, float alpha);
  // Adds light: glows, flares, lasers.
  void add(int x, int y, Rgb colour, float amount);

  // Sets every pixel in rows [y0, y1) to shader(x centre, y centre). The shader is called
  // from several threads at once: it must depend on its arguments only.
  template <class Shader>
  void shade_rows(int y0, int y1, Shader&& shader) {
    for_rows_in_parallel(std::max(0, y0), std::min(height_, y1), [&](int y) {
      for (int x = 0; x < width_; ++x) at(x, y) = shader(x + 0.5, y + 0.5);
    });
  }
  // As shade_rows, averaging four rotated-grid samples per pixel: traced scenes get smooth
  // edges and mortar lines instead of stair steps.
  template <class Shader>
  void shade_rows_antialiased(int y0, int y1, Shader&& shader) {
    static constexpr double kOffsets[4][2] = {{-0.125, -0.375}, {0.375, -0.125}, {0.125, 0.375}, {-0.375, 0.125}};
    for_rows_in_parallel(std::max(0, y0), std::min(height_, y1), [&](int y) {
      for (int x = 0; x < width_; ++x) {
        Rgb sum;
        for (const auto& o : kOffsets) sum += shader(x + 0.5 + o[0], y + 0.5 + o[1]);
        at(x, y) = sum * 0.25f;
      }
    });
  }
  template <class Shader>
  void shade(Shader&& shader) {
    shade_rows(0, height_, shader);
  }

  void fill_rect(int x0, int y0, int x1, int y1, Rgb colour, float alpha = 1);
  // A vertical ramp over rows [y0, y1) (t runs 0 at y0 to 1 at y1).
  void vertical_ramp(int x0, int y0, int x1, int y1, const std::vector<Stop>& stops);
  // Box blur of a rectangle, radius in pixels: frosted panels, soft shadows.
  void blur_rect(int x0, int y0, int x1, int y1, int radius);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace picgen
