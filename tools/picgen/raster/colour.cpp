/*
 * Blends linearly between the two stops around t and holds the end colours beyond them; the list
 * needs at least one stop.
 */
#include "raster/colour.h"

namespace picgen {

Rgb ramp(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().t) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      float span = stops[i].t - stops[i - 1].t;
      return lerp(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].t) / span : 1);
    }
  }
  return stops.back().colour;
}

}  // namespace picgen
