// A mountain range cut the way a pixel artist cuts one: peaks as cones with a jagged
// skyline, each split by a wandering spine into a lit flank and a shadowed one, the flanks
// chiselled into facets with bright lips, ragged snow caps running down the gullies, and
// haze dithered in at the foot. Every pixel comes out as a shade of one of the ramps.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/pixel_craft.h"

namespace picgen {

struct Peak {
  double x = 0;          // screen column of the summit
  double height = 0;     // pixels above the range's foot
  double steepness = 1;  // pixels of height lost per pixel sideways
};

struct CragRange {
  std::vector<Peak> peaks;
  double foot_y = 0;     // screen row of height zero
  double crags = 14;     // pixels of jagged noise on the skyline
  uint32_t seed = 0;
  const ColourRamp* rock = nullptr;
  const ColourRamp* snow = nullptr;
  double snow_from_height = 130;  // peaks at least this tall wear snow...
  double snow_reach = 70;         // ...down to this far below their summit
  bool lit_from_right = true;
  const ColourRamp* haze = nullptr;  // null for none
  float haze_shade = 0.5f;           // where on the haze ramp
  double haze_from_y = 150, haze_depth = 110;
  float haze_most = 0.8f;

  // The skyline's row at column x.
  double ridge(double x) const;
  // The colour of pixel (x, y), which must lie below the skyline.
  Rgb shade(int x, int y) const;
  // Fills the range from its skyline down to y_bottom.
  void paint(Canvas& canvas, int y_bottom) const;
};

}  // namespace picgen
