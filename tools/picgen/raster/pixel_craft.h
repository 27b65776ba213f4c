// The hand-pixelled look: short colour ramps on the DAC's own levels, ordered (Bayer)
// dithering between neighbouring shades instead of smooth gradients, and outlines and
// highlights placed pixel by pixel around a mask rather than blurred on by a filter.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "raster/canvas.h"
#include "raster/shapes.h"

namespace picgen {

// Threshold of the 4x4 Bayer matrix at (x, y): sixteen steps in (0, 1), never 0 or 1.
float bayer4(int x, int y);

// A colour rounded to the DAC's 6-bit levels, so the quantiser keeps it exactly.
Rgb on_dac(Rgb colour);

// A few shades of one hue from dark to light, each on the DAC grid.
class ColourRamp {
 public:
  ColourRamp() = default;
  // `count` shades spread evenly through the key colours (at least two keys).
  ColourRamp(std::initializer_list<Rgb> keys, int count);

  int size() const { return int(shades_.size()); }
  const Rgb& operator[](int i) const { return shades_[size_t(i)]; }
  // Shade `t` (0 darkest .. 1 lightest) at pixel (x, y): the two nearest shades mixed by
  // the Bayer pattern, so a slope of light comes out as bands joined by crosshatch.
  Rgb dithered(float t, int x, int y) const;
  // Index of the shade `dithered` picks.
  int index(float t, int x, int y) const;

 private:
  std::vector<Rgb> shades_;
};

// Each channel rounded to one of `steps` + 1 even levels by the Bayer pattern at (x, y): a
// smooth shading becomes a few flat bands joined by ordered crosshatch.
Rgb posterise(Rgb colour, int steps, int x, int y);

// Light dithered in rather than blended: inside the ellipse, pixels whose Bayer threshold
// is under the falloff (strength at the centre, none at the rim) take `colour` outright.
void dithered_glow(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour, float strength);

// Fills every column from ridge(x) down to y_bottom with shade(x, y), the ridge rounded to
// whole pixels: a hard skyline, as a pixel artist would set it.
template <class Ridge, class Shade>
void fill_below_crisp(Canvas& canvas, Ridge&& ridge, int y_bottom, Shade&& shade) {
  for (int x = 0; x < canvas.width(); ++x) {
    int top = int(std::lround(ridge(x + 0.5)));
    for (int y = std::max(0, top); y < std::min(y_bottom, canvas.height()); ++y) canvas.at(x, y) = shade(x, y);
  }
}

// Repaints a colour onto a palette of ramps: the nearest point on any ramp (each a chain
// of shades), then the two shades either side of it by the Bayer pattern at (x, y). A
// painted scene becomes shades of a few hues, dithered where it had a smooth slope.
Rgb onto_ramps(const std::vector<const ColourRamp*>& ramps, Rgb colour, int x, int y);
// The same for every pixel of rows [y0, y1).
void repaint_onto_ramps(Canvas& canvas, int y0, int y1, const std::vector<const ColourRamp*>& ramps);

// Which pixels belong to an object: the footprint outlines and highlights are drawn around.
class PixelMask {
 public:
  PixelMask(int width, int height) : width_(width), height_(height), bits_(size_t(width) * height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool operator()(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[size_t(y) * width_ + x];
  }
  void set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[size_t(y) * width_ + x] = on;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bits_;
};

// The pixels whose centres a polygon covers: a hard-edged footprint to shade and outline.
PixelMask polygon_mask(int width, int height, const Path& path);

// Paints `draw` twice, over black and over white, to recover each pixel's colour and how
// much of it the drawing covers, then sets the drawing onto `canvas` with hard edges:
// pixels at least half covered take its colour outright, the rest keep the canvas. Soft
// shapes become a sprite. Returns the sprite's footprint (for outlines and rims).
PixelMask stamp_hard(Canvas& canvas, const std::function<void(Canvas&)>& draw);

// A one-pixel outline just outside the mask (the four neighbours of its pixels). With
// `round_corners`, pixels touched only diagonally stay clear, as a hand-drawn line leaves them.
void outline_outside(Canvas& canvas, const PixelMask& mask, Rgb colour, bool round_corners = true);
// Recolours the mask's own edge pixels that face direction (dx, dy) (the neighbour that way
// is outside): a rim of highlight on the lit side, or of shadow on the far one.
void edge_facing(Canvas& canvas, const PixelMask& mask, int dx, int dy, Rgb colour);

}  // namespace picgen
