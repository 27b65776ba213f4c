/*
 * Holds the pixel operations that painters build on, plus a helper that spreads rows over threads.
 * Drawing calls clip to the canvas, so shapes may hang over its edges, and rectangles exclude
 * their right and bottom bounds.
 */
#include "raster/canvas.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace picgen {

void for_rows_in_parallel(int y0, int y1, const std::function<void(int y)>& row) {
  if (y1 <= y0) return;
  // Rows are handed out a few at a time as threads come free: the rows of a scene cost
  // very different amounts (sky against water and stone).
  constexpr int kRowsATurn = 4;
  // Rounds up so a short last turn still counts: 10 rows make 3 turns, of 4, 4 and 2.
  const int turns = (y1 - y0 + kRowsATurn - 1) / kRowsATurn;
  const int threads = std::min<int>(turns, int(std::max(1u, std::thread::hardware_concurrency())));
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter gives each turn to one thread, but in no fixed row order, so row must be
    // fit to run concurrently.
    for (int turn = next++; turn < turns; turn = next++)
      for (int y = y0 + turn * kRowsATurn; y < std::min(y1, y0 + (turn + 1) * kRowsATurn); ++y) row(y);
  };
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread works too.
  for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

Rgb Canvas::sample(int x, int y) const {
  return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

void Canvas::blend(int x, int y, Rgb colour, float alpha) {
  if (!contains(x, y) || alpha <= 0) return;
  Rgb& p = at(x, y);
  p = alpha >= 1 ? colour : lerp(p, colour, alpha);
}

void Canvas::add(int x, int y, Rgb colour, float amount) {
  if (!contains(x, y) || amount <= 0) return;
  at(x, y) += colour * amount;
}

void Canvas::fill_rect(int x0, int y0, int x1, int y1, Rgb colour, float alpha) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) blend(x, y, colour, alpha);
}

void Canvas::vertical_ramp(int x0, int y0, int x1, int y1, const std::vector<Stop>& stops) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
    // Measured from the unclipped y0, so clipping does not shift the gradient; 4 rows sample at
    // 0.125, 0.375, 0.625 and 0.875.
    Rgb c = ramp(stops, (y + 0.5f - y0) / float(y1 - y0));
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) at(x, y) = c;
  }
}

void Canvas::blur_rect(int x0, int y0, int x1, int y1, int radius) {
  x0 = std::max(0, x0), y0 = std::max(0, y0);
  x1 = std::min(width_, x1), y1 = std::min(height_, y1);
  if (x1 <= x0 || y1 <= y0 || radius <= 0) return;
  int w = x1 - x0, h = y1 - y0;
  std::vector<Rgb> tmp(size_t(w) * h);
  // Horizontal pass into tmp, vertical pass back: a separable box filter.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      // Clamping to the rectangle repeats its edge pixels, keeping colours outside it from
      // bleeding in.
      for (int k = -radius; k <= radius; ++k) sum += sample(x0 + std::clamp(x + k, 0, w - 1), y0 + y);
      tmp[size_t(y) * w + x] = sum * (1.0f / (2 * radius + 1));
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      // Reads only tmp, so pixels already written back never feed later sums.
      for (int k = -radius; k <= radius; ++k) sum += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
      at(x0 + x, y0 + y) = sum * (1.0f / (2 * radius + 1));
    }
}

}  // namespace picgen
