// The program's icon: the publisher's emblem from the logo picture. The logo is painted at
// its own 640x480 and the emblem's square is resampled to the icon's size: each icon pixel
// averages the logo over its own footprint (a tent filter when the icon is the larger), and
// its alpha is how much of it lies inside the bezel, so the rim is smooth at every size.
#include <algorithm>
#include <cmath>

#include "pictures/pictures.h"

namespace picgen {
namespace {

// The logo's colour at a point, bilinear between pixel centres.
Rgb sample_bilinear(const Canvas& c, double x, double y) {
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float tx = float(fx - x0), ty = float(fy - y0);
  const Rgb top = lerp(c.sample(x0, y0), c.sample(x0 + 1, y0), tx);
  const Rgb bottom = lerp(c.sample(x0, y0 + 1), c.sample(x0 + 1, y0 + 1), tx);
  return lerp(top, bottom, ty);
}

uint8_t to_byte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

std::vector<uint8_t> paint_icon(int size) {
  const Canvas logo = paint_polar_byte_logo();
  const Circle emblem = polar_byte_emblem();
  const double side = 2 * emblem.radius + 2;  // a pixel of margin round the bezel
  const double left = emblem.x - side / 2, top = emblem.y - side / 2;
  const double scale = side / size;  // logo pixels per icon pixel
  // Sub-samples per icon pixel and axis: enough to cover its footprint in the logo.
  const int taps = std::max(2, int(std::ceil(scale)) * 2);
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      int inside = 0;
      for (int j = 0; j < taps; ++j)
        for (int i = 0; i < taps; ++i) {
          const double lx = left + (x + (i + 0.5) / taps) * scale, ly = top + (y + (j + 0.5) / taps) * scale;
          if (std::hypot(lx - emblem.x, ly - emblem.y) > emblem.radius) continue;
          sum += sample_bilinear(logo, lx, ly);
          ++inside;
        }
      uint8_t* px = &rgba[(size_t(y) * size + x) * 4];
      if (inside == 0) continue;  // transparent black
      const Rgb colour = sum * (1.0f / float(inside));
      px[0] = to_byte(colour.r);
      px[1] = to_byte(colour.g);
      px[2] = to_byte(colour.b);
      px[3] = uint8_t(std::lround(255.0 * inside / (taps * taps)));
    }
  return rgba;
}

}  // namespace picgen
