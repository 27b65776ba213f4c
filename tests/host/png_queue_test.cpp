// The shots' pictures written on other cores: a name shot twice keeps the later picture,
// even when the earlier one takes longer to encode.
#include "host/headless/png_queue.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <random>


namespace host {
namespace {

int WidthOfPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
  png_image_free(&image);
  return int(image.width);
}

TEST(PngQueue, AShotTakenAgainUnderTheSameNameKeepsTheLaterPicture) {
  const std::string dir = testing::TempDir();
  const std::string path = dir + "/same_name.png";
  // Noise compresses slowly: without the wait for the first write, the tiny second
  // picture would be in place first and then overwritten by the first.
  platform::Frame slow{640, 480, {}};
  std::mt19937 noise(7);
  for (int i = 0; i < 640 * 480; ++i) slow.pixels.push_back(noise() & 0xFFFFFF);
  const platform::Frame quick{2, 1, {0x102030, 0x405060}};
  for (int round = 0; round < 5; ++round) {
    PngQueue queue;
    queue.Add(path, slow);
    queue.Add(path, quick);
    std::string error;
    ASSERT_TRUE(queue.Finish(&error)) << error;
    EXPECT_EQ(WidthOfPng(path), 2) << "round " << round;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace host
