// The picture viewer on the test card: every pixel at y * 640 + x through the 64 KiB
// window whatever its granularity, the palette faded in, and no picture without VESA.
#include <vector>

#include "resources/catalogue.h"
#include "picture/picture_viewer.h"
#include "platform/keyboard.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/fader.h"

namespace {

using testing_support::ScreenTest;

// Runs ShowPicture on machines with different VESA windows and inspects the adapter from callbacks
// inside the call, because graphics mode is already gone when it returns. One test compares a
// rendered frame with the source bytes, and the others cover a key typed early and a machine
// without VESA.
class PictureViewerTest : public ScreenTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(PictureViewerTest, EveryPixelLandsAtItsPlaceAndThePaletteIsFadedIn) {
  platform::PcConfig config;
  config.vesa_granularity_kib = GetParam();
  // SetUp has already booted a default machine; this replaces it with one of the granularity under
  // test.
  Boot(config);
  const kirna::PictureRef picture = kirna::res::PIC_GALLERY_3;
  const std::vector<uint8_t> pixels = CardBytes(picture.pixels, kirna::kPictureBytes);
  const std::vector<uint8_t> palette = CardBytes(picture.palette, kirna::kPaletteBytes);
  bool probed = false;
  Probe(2000 * kMs, [&](platform::Pc& pc) {
    probed = true;
    // A failed ASSERT here leaves only the lambda, and the test body carries on.
    ASSERT_TRUE(pc.vga().graphics());
    // The fade in stops at 63/64 of the palette: 63 gives 3969 >> 6 = 62, and 0 stays 0.
    for (int i = 0; i < 768; ++i) ASSERT_EQ(pc.vga().dac()[i], (palette[i] * 63) >> 6) << "DAC byte " << i;
    platform::Frame frame;
    pc.vga().Render(&frame);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint32_t expected = pc.vga().DacRgb(pixels[y * 640 + x]);
        // Every mismatch is counted, but only the first five are reported.
        if (frame.pixels[y * 640 + x] != expected && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
      }
    EXPECT_EQ(wrong, 0);
  });
  Key(2100 * kMs, 0x39);
  kirna::ShowPicture(picture.pixels, picture.palette);
  EXPECT_TRUE(probed);
  EXPECT_FALSE(pc().vga().graphics());
  EXPECT_FALSE(pc().vga().cursor_enabled());
  EXPECT_EQ(kirna::FadeLevel, -1);
  EXPECT_EQ(pc().keyboard().buffered_keys(), 0);
}

// A picture of 307,200 bytes needs five 64 KiB windows, and the first border falls inside a row,
// at x 256 of y 102. With 4 KiB granularity the next window lies 16 units on instead of one.
INSTANTIATE_TEST_SUITE_P(Granularity, PictureViewerTest, ::testing::Values(uint16_t{64}, uint16_t{4}),
                         [](const auto& info) { return std::to_string(info.param) + "KiB"; });

class PictureViewerEdges : public ScreenTest {};

TEST_F(PictureViewerEdges, AKeyTypedWhileLoadingEndsThePictureRightAfterItsFadeIn) {
  const kirna::PictureRef picture = kirna::res::PIC_GALLERY_1;
  const std::vector<uint8_t> palette = CardBytes(picture.palette, kirna::kPaletteBytes);
  int brightest_white = 0;
  OnEveryWait([&](platform::Pc& pc, uint32_t) {
    // Keeps the peak, since the fade out has darkened the colour again by the time the call
    // returns.
    if (pc.vga().graphics()) brightest_white = std::max<int>(brightest_white, pc.vga().dac()[63 * 3]);
  });
  Key(300 * kMs, 0x1C);  // during the black pause
  kirna::ShowPicture(picture.pixels, picture.palette);
  EXPECT_EQ(brightest_white, (palette[63 * 3] * 63) >> 6) << "the picture came up in full first";
  EXPECT_LT(pc().now_us(), 3000 * kMs);
}

TEST_F(PictureViewerEdges, WithoutVesaThePictureIsSkippedAndNoKeyIsWaitedFor) {
  platform::PcConfig config;
  config.vesa_granularity_kib = 0;
  Boot(config);
  host_.deadline_us = 5'000'000;  // a wait for a key would run into it
  bool ever_graphics = false;
  // Watched throughout, because the final mode alone would not show a picture that came and went.
  OnEveryWait([&](platform::Pc& pc, uint32_t) { ever_graphics |= pc.vga().graphics(); });
  kirna::ShowPicture(kirna::res::PIC_INTRO_1.pixels, kirna::res::PIC_INTRO_1.palette);
  EXPECT_FALSE(ever_graphics);
  EXPECT_FALSE(pc().vga().graphics());
  EXPECT_FALSE(pc().vga().cursor_enabled());
}

}  // namespace
