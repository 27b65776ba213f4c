// The icon is the logo's emblem: square, transparent round it, opaque within, its centre
// the colour of the emblem's centre in the logo picture, and a valid RGBA PNG at each size.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "pictures/pictures.h"
#include "png_writer.h"

namespace picgen {
namespace {

TEST(Icon, IsTheEmblemCutOutOfTheLogo) {
  const Canvas logo = paint_polar_byte_logo();
  const Circle emblem = polar_byte_emblem();
  const Rgb centre = logo.at(int(emblem.x), int(emblem.y));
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
    const uint8_t* mid = pixel(size / 2, size / 2);
    EXPECT_NEAR(mid[0], centre.r * 255, 16) << size;
    EXPECT_NEAR(mid[1], centre.g * 255, 16) << size;
    EXPECT_NEAR(mid[2], centre.b * 255, 16) << size;
  }
}

}  // namespace
}  // namespace picgen
