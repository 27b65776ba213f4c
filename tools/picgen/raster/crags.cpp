#include "raster/crags.h"

#include <algorithm>
#include <cmath>

#include "raster/noise.h"

namespace picgen {

double CragRange::ridge(double x) const {
  double h = 10;
  for (const Peak& p : peaks) h = std::max(h, p.height - std::fabs(x - p.x) * p.steepness);
  // Crags: a sawtooth of small noise, kept sharp (no smoothing below a few pixels).
  return foot_y - h - crags * (fbm(x * 0.04, 0.5, 4, seed) - 0.5) - 5 * value_noise(x * 0.35, 1, seed + 1);
}

Rgb CragRange::shade(int x, int y) const {
  const double px = x + 0.5, py = y + 0.5;
  auto height_at = [&](const Peak& p) { return p.height - std::fabs(px - p.x) * p.steepness; };
  // The lowest peak whose cone holds the pixel stands in front, so the valleys between
  // peaks run down the slopes instead of straight down the picture.
  const double elevation = foot_y - py;
  int best = -1;
  for (int i = 0; i < int(peaks.size()); ++i)
    if (elevation < height_at(peaks[size_t(i)]) + 4 && (best < 0 || peaks[size_t(i)].height < peaks[size_t(best)].height))
      best = i;
  if (best < 0) {
    double best_h = -1e9;
    for (int i = 0; i < int(peaks.size()); ++i)
      if (height_at(peaks[size_t(i)]) > best_h) best_h = height_at(peaks[size_t(i)]), best = i;
  }
  const Peak& peak = peaks[size_t(best)];
  const double peak_y = foot_y - peak.height;
  const double below_peak = std::max(0.0, py - peak_y);
  const double lean = lit_from_right ? 0.15 : -0.15;
  double spine = peak.x + lean * below_peak + (value_noise(py * 0.04, peak.x, seed + 28) - 0.5) * (3 + below_peak * 0.15);
  bool lit = lit_from_right ? px > spine : px < spine;
  // Facets: ridges that run down and out from the spine, every 14-22 pixels.
  double across = std::fabs(px - spine) - below_peak * 0.55;
  double facet_pos = across / 17 + value_noise(px * 0.03, py * 0.03, seed + 30) * 0.45;
  int facet = int(std::floor(facet_pos));
  float facet_light = float(hash2(facet, best, seed + 32) % 3) * 0.09f;
  float t = lit ? 0.62f + facet_light : 0.16f + facet_light;
  // The lip of each facet catches the light on the lit flank.
  if (lit && facet_pos - facet > 0.9) t += 0.14f;
  double depth = py - ridge(px);
  float gully = value_noise(px * 0.11, py * 0.02, seed + 34);
  bool snowy = snow && peak.height > snow_from_height &&
               depth < 10 + 26 * gully * gully + 8 * hash_unit(x / 3, y / 2, seed + 36) && py < peak_y + snow_reach;
  Rgb c = snowy ? snow->dithered(lit ? 0.7f + facet_light : 0.15f + facet_light, x, y) : rock->dithered(t, x, y);
  // Haze gathers at the foot of the range: dithered in, not mixed.
  if (haze) {
    float amount = clamp01(float((py - haze_from_y) / haze_depth)) * haze_most;
    if (amount > bayer4(x + 1, y + 2)) c = haze->dithered(haze_shade + 0.1f * amount, x, y);
  }
  return c;
}

void CragRange::paint(Canvas& canvas, int y_bottom) const {
  fill_below_crisp(canvas, [&](double x) { return ridge(x); }, y_bottom, [&](int x, int y) { return shade(x, y); });
}

}  // namespace picgen
