// The icon is the logo's emblem: square, transparent round it, opaque within, its centre
// the colour of the emblem's centre in the logo picture, and a valid RGBA PNG at each size.
// The logo is dithered and hard-edged, so colours are compared as averages over the same
// patch of it (a few dither cells across, exactly the footprint of the icon pixels
// compared), never one logo pixel against one icon pixel.
#include <png.h>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pictures/pictures.h"
#include "png_writer.h"

namespace picgen {
namespace {

TEST(Icon, IsTheEmblemCutOutOfTheLogo) {
  const Canvas logo = paint_polar_byte_logo();
  const Circle emblem = polar_byte_emblem();
  constexpr int kPatch = 8;  // logo pixels across the compared patch, about
  // Where the icon's pixels fall in the logo, as the icon lays it out.
  const double side = 2 * emblem.radius + 2, left = emblem.x - side / 2, top = emblem.y - side / 2;
  for (int size : {48, 128, 256}) {
    const std::vector<uint8_t> bytes = encode_rgba_png(size, size, paint_icon(size));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) << size;
    EXPECT_EQ(int(png.width), size);
    EXPECT_EQ(int(png.height), size);
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) << size;
    auto pixel = [&](int x, int y) { return &rgba[(size_t(y) * size + x) * 4]; };
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(pixel(x, y)[3], 0) << size << ": corner " << x << "," << y;
    for (auto [x, y] : {std::pair{size / 2, size / 2}, {size / 2, 3}, {3, size / 2}, {size / 2, size - 4}})
      EXPECT_EQ(pixel(x, y)[3], 255) << size << ": inside at " << x << "," << y;
    // The icon pixels round the middle that span about the patch, and the logo's mean over
    // exactly their footprint.
    const double scale = side / size;
    const int half = std::max(0, int(std::lround(kPatch / scale / 2)) - 1);
    const int i0 = size / 2 - half, i1 = size / 2 + half;
    double mid[3] = {0, 0, 0};
    for (int y = i0; y <= i1; ++y)
      for (int x = i0; x <= i1; ++x)
        for (int k = 0; k < 3; ++k) mid[k] += pixel(x, y)[k] / double((i1 - i0 + 1) * (i1 - i0 + 1));
    Rgb centre;
    constexpr int kSamples = 64;
    for (int j = 0; j < kSamples; ++j)
      for (int i = 0; i < kSamples; ++i) {
        const double lx = left + (i0 + (i + 0.5) / kSamples * (i1 - i0 + 1)) * scale;
        const double ly = top + (i0 + (j + 0.5) / kSamples * (i1 - i0 + 1)) * scale;
        centre += logo.at(int(lx), int(ly)) * (1.0f / (kSamples * kSamples));
      }
    EXPECT_NEAR(mid[0], centre.r * 255, 16) << size;
    EXPECT_NEAR(mid[1], centre.g * 255, 16) << size;
    EXPECT_NEAR(mid[2], centre.b * 255, 16) << size;
  }
}

}  // namespace
}  // namespace picgen
