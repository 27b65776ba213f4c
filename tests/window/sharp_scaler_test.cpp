// The window's one-pass scaler gives what a whole-multiple nearest-neighbour scale up and
// a linear scale down to the window's size give, without the big picture in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/sdl/sharp_scaler.h"

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The two passes done the long way: the source k times bigger, each output pixel sampled
// at its centre with a linear filter that clamps at the edges.
std::vector<uint32_t> TwoPasses(const std::vector<uint32_t>& src, int w, int h, int out_w, int out_h) {
  const int kx = std::max(1, (out_w + w - 1) / w), ky = std::max(1, (out_h + h - 1) / h);
  const int big_w = w * kx, big_h = h * ky;
  auto big = [&](int x, int y) { return src[size_t(y / ky) * size_t(w) + size_t(x / kx)]; };
  std::vector<uint32_t> out(size_t(out_w) * size_t(out_h));
  for (int y = 0; y < out_h; ++y) {
    const double v = std::clamp((y + 0.5) * big_h / out_h - 0.5, 0.0, big_h - 1.0);
    const int y0 = int(v), y1 = std::min(y0 + 1, big_h - 1);
    for (int x = 0; x < out_w; ++x) {
      const double u = std::clamp((x + 0.5) * big_w / out_w - 0.5, 0.0, big_w - 1.0);
      const int x0 = int(u), x1 = std::min(x0 + 1, big_w - 1);
      uint32_t pixel = 0;
      for (int shift : {0, 8, 16}) {
        const double top = Channel(big(x0, y0), shift) * (1 - (u - x0)) + Channel(big(x1, y0), shift) * (u - x0);
        const double bottom = Channel(big(x0, y1), shift) * (1 - (u - x0)) + Channel(big(x1, y1), shift) * (u - x0);
        pixel |= uint32_t(std::lround(top * (1 - (v - y0)) + bottom * (v - y0))) << shift;
      }
      out[size_t(y) * size_t(out_w) + size_t(x)] = pixel;
    }
  }
  return out;
}

TEST(SharpScaler, EqualsScalingUpByWholeMultiplesThenLinearlyDown) {
  struct Case {
    int w, h, out_w, out_h;
  };
  // Text mode into the default window, graphics into a few odd sizes, whole multiples
  // (which must come out as plain copies), and one smaller than the source.
  const Case cases[] = {{720, 400, 960, 720}, {640, 480, 1280, 960}, {640, 480, 1023, 767},
                        {720, 400, 1440, 800}, {64, 40, 97, 61},      {64, 40, 50, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.out_w) + "x" +
                 std::to_string(c.out_h));
    std::vector<uint32_t> src(size_t(c.w) * size_t(c.h));
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t((i * 2654435761u) >> 8) & 0xFFFFFF;
    const int pitch = c.out_w + 3;  // rows of a surface are often wider than the picture
    std::vector<uint32_t> dst(size_t(pitch) * size_t(c.out_h), 0xDEADBEEF);
    host::SharpScaler scaler;
    scaler.Scale(src.data(), c.w, c.h, dst.data(), pitch, c.out_w, c.out_h);
    const std::vector<uint32_t> expected = TwoPasses(src, c.w, c.h, c.out_w, c.out_h);
    int worst = 0;
    bool margin_kept = true;
    for (int y = 0; y < c.out_h; ++y) {
      for (int x = 0; x < c.out_w; ++x) {
        const uint32_t got = dst[size_t(y) * size_t(pitch) + size_t(x)], want = expected[size_t(y) * size_t(c.out_w) + size_t(x)];
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int(Channel(got, shift)) - int(Channel(want, shift))));
        if (got >> 24) worst = 256;
      }
      for (int x = c.out_w; x < pitch; ++x) margin_kept &= dst[size_t(y) * size_t(pitch) + size_t(x)] == 0xDEADBEEF;
    }
    EXPECT_LE(worst, 2) << "largest difference of a channel (fixed-point weights round)";
    EXPECT_TRUE(margin_kept) << "wrote past the picture's width";
    if (c.out_w % c.w == 0 && c.out_h % c.h == 0) {
      for (int y = 0; y < c.out_h; ++y)
        for (int x = 0; x < c.out_w; ++x)
          ASSERT_EQ(dst[size_t(y) * size_t(pitch) + size_t(x)],
                    src[size_t(y / (c.out_h / c.h)) * size_t(c.w) + size_t(x / (c.out_w / c.w))]);
    }
  }
}

}  // namespace
