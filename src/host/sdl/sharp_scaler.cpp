/*
 * Build turns each pair of source and output sizes into a table of taps, kept until a size
 * changes. Scale blends source rows across by the column taps, then blends pairs of those rows
 * down by the row taps.
 */
#include "host/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {
namespace {

// (a * (256 - w) + b * w) / 256 on each of the three bytes, two at a time.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) {
  if (w == 0 || a == b) return a;
  // Red and blue have a free byte above each, and the weights add up to 256, so no product spills
  // into its neighbour. Bytes 100 and 200 at weight 64 give (19200 + 12800) / 256 = 125.
  const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace

void SharpScaler::Build(std::vector<Tap>* taps, int src, int out) {
  // The whole-multiple picture is `k` times the source, `k` the smallest multiple at least
  // as big as the output; a linear filter samples it at each output pixel's centre.
  const int k = std::max(1, (out + src - 1) / src);
  const double big = double(src) * k;
  taps->resize(size_t(out));
  for (int x = 0; x < out; ++x) {
    // For 2 source pixels and 3 outputs, k is 2 and u is 0.17, 1.5 and 2.83: the first pixel, an
    // even blend, then the second pixel.
    const double u = std::clamp((x + 0.5) * big / out - 0.5, 0.0, big - 1);
    const int i = int(std::floor(u));
    const double f = u - i;
    const int a = i / k, b = std::min(src - 1, (i + 1) / k);
    uint32_t w = a == b ? 0 : uint32_t(std::lround(f * 256));
    (*taps)[size_t(x)] = w == 256 ? Tap{b, 0} : Tap{a, w};
  }
}

void SharpScaler::Scale(const uint32_t* src, int src_w, int src_h, uint32_t* dst, int dst_pitch_px, int out_w,
                        int out_h) {
  if (src_w != src_w_ || out_w != out_w_) Build(&columns_, src_w, out_w);
  if (src_h != src_h_ || out_h != out_h_) Build(&rows_, src_h, out_h);
  src_w_ = src_w;
  src_h_ = src_h;
  out_w_ = out_w;
  out_h_ = out_h;
  row_a_.resize(size_t(out_w));
  row_b_.resize(size_t(out_w));
  // The source pixels may have changed since the last call, so no row is reused from it.
  row_a_source_ = row_b_source_ = -1;
  auto across = [&](int source_row, std::vector<uint32_t>& row) {
    const uint32_t* s = src + size_t(source_row) * size_t(src_w);
    const int last = src_w - 1;
    for (int x = 0; x < out_w; ++x) {
      const Tap t = columns_[size_t(x)];
      // The last column has weight 0, but its neighbour is still read, so the index must stay
      // inside the row.
      row[size_t(x)] = Blend(s[t.first], s[std::min(t.first + 1, last)], t.weight);
    }
  };
  for (int y = 0; y < out_h; ++y) {
    const Tap t = rows_[size_t(y)];
    const int second = std::min(t.first + 1, src_h - 1);
    if (row_a_source_ != t.first) {
      // Moving down one source row makes the former second row the first, so it is swapped in
      // instead of scaled again.
      if (row_b_source_ == t.first) {
        std::swap(row_a_, row_b_);
        std::swap(row_a_source_, row_b_source_);
      } else {
        across(t.first, row_a_);
        row_a_source_ = t.first;
      }
    }
    uint32_t* d = dst + size_t(y) * size_t(dst_pitch_px);
    if (t.weight == 0) {
      std::copy(row_a_.begin(), row_a_.end(), d);
      continue;
    }
    if (row_b_source_ != second) {
      across(second, row_b_);
      row_b_source_ = second;
    }
    for (int x = 0; x < out_w; ++x) d[x] = Blend(row_a_[size_t(x)], row_b_[size_t(x)], t.weight);
  }
}

}  // namespace host
