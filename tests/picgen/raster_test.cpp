// The raster library: anti-aliased fills cover exactly their area, and the quantiser keeps
// colours it can keep and preserves the average of colours it has to dither.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "raster/pixel_craft.h"
#include "raster/quantise.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

double total_light(const Canvas& c) {
  double sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) sum += c.at(x, y).g;
  return sum;
}

struct AreaCase {
  const char* name;
  Path path;
  double area;
};

TEST(FillPolygon, CoversExactlyItsArea) {
  const AreaCase cases[] = {
      {"pixel-aligned square", rect_path(10, 10, 20, 20), 100},
      {"square off the grid", rect_path(10.25, 10.5, 20.75, 19.1), 10.5 * 8.6},
      {"triangle", {{5, 5}, {45, 9}, {17, 37}}, 0.5 * std::fabs((45 - 5) * (37 - 5) - (17 - 5) * (9 - 5))},
      {"clipped at the edge", rect_path(-10, -10, 5, 5), 25},
  };
  for (const AreaCase& c : cases) {
    Canvas canvas(64, 64);
    fill_polygon(canvas, c.path, Rgb{1, 1, 1});
    // Five sub-scanlines: vertical edges are exact, horizontal ones to a fifth of a pixel.
    EXPECT_NEAR(total_light(canvas), c.area, 0.2 * 2 * 64) << c.name;
  }
}

TEST(FillContours, ReversedContourCutsAHole) {
  Canvas canvas(64, 64);
  fill_contours(canvas, {rect_path(8, 8, 56, 56), reversed(rect_path(16, 16, 48, 48))},
                [](double, double) { return Rgb{1, 1, 1}; });
  EXPECT_NEAR(total_light(canvas), 48 * 48 - 32 * 32, 1);
  EXPECT_EQ(canvas.at(32, 32).g, 0.0f);
}

TEST(FillDisc, CoversPiRSquared) {
  Canvas canvas(64, 64);
  fill_disc(canvas, 31.3, 30.7, 12.5, Rgb{1, 1, 1});
  EXPECT_NEAR(total_light(canvas), M_PI * 12.5 * 12.5, 2);
}

TEST(DrawText, StaysInsideItsCells) {
  Canvas canvas(64, 32);
  TextStyle style = plain(Rgb{1, 1, 1}, 1);
  draw_text(canvas, 4, 8, "AB", style);
  ASSERT_EQ(text_width("AB", style), 16);
  double inside = 0, outside = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) (x >= 4 && x < 20 && y >= 8 && y < 24 ? inside : outside) += canvas.at(x, y).g;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST(Quantise, KeepsAFewExactDacColoursExactly) {
  // 100 colours on the DAC grid: each must come back unchanged, with no dither noise.
  Canvas canvas(100, 20);
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 20; ++y) canvas.at(x, y) = Rgb{(x % 10) * 7 / 63.0f, (x / 10) * 6 / 63.0f, (y % 2) * 63 / 63.0f};
  IndexedImage image = quantise(canvas);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      const auto& p = image.palette[image.pixels[size_t(y) * 100 + x]];
      ASSERT_EQ(p[0], (x % 10) * 7 * 4) << x << "," << y;
      ASSERT_EQ(p[1], (x / 10) * 6 * 4) << x << "," << y;
      ASSERT_EQ(p[2], (y % 2) * 63 * 4) << x << "," << y;
    }
}

TEST(Quantise, DitherKeepsTheAverageOfAFineGradient) {
  // Far more shades than entries: the mean of each column must still follow the ramp.
  Canvas canvas(256, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      float t = x / 255.0f;
      canvas.at(x, y) = Rgb{t, 0.5f * t + 0.25f * (y / 63.0f), 1 - t};
    }
  IndexedImage image = quantise(canvas);
  std::set<uint8_t> used(image.pixels.begin(), image.pixels.end());
  EXPECT_GT(used.size(), 128u);
  for (int x = 8; x < 248; x += 16) {
    double mean = 0, want = 0;
    for (int y = 0; y < 64; ++y) {
      mean += image.palette[image.pixels[size_t(y) * 256 + x]][0] / 252.0;
      want += canvas.at(x, y).r;
    }
    EXPECT_NEAR(mean / 64, want / 64, 0.02) << "column " << x;
  }
}

TEST(OrderedDither, EveryFourByFourTileAveragesTheShadeAskedFor) {
  // A ramp of five shades: level t sits between two of them, and each 4x4 tile of the
  // Bayer pattern must mix the two in the right proportion, to a sixteenth.
  const ColourRamp ramp({Rgb{0, 0, 0}, Rgb{1, 1, 1}}, 5);
  ASSERT_EQ(ramp.size(), 5);
  for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 0.99f, 1.0f}) {
    for (int tile = 0; tile < 3; ++tile) {
      double mean = 0;
      std::set<int> picked;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          int i = ramp.index(t, tile * 4 + x, tile * 8 + y);
          picked.insert(i);
          mean += i;
        }
      EXPECT_NEAR(mean / 16 / 4, t, 1.0 / 64 + 1e-6) << "t " << t;
      EXPECT_LE(picked.size(), 2u) << "only the two neighbouring shades, t " << t;
    }
  }
  // Shades are DAC levels, so the quantiser keeps them exactly, and posterise agrees.
  const ColourRamp warm({hex(0x201008), hex(0xF0A040)}, 6);
  for (int i = 0; i < warm.size(); ++i) {
    EXPECT_FLOAT_EQ(warm[i].r * 63, std::round(warm[i].r * 63)) << i;
    EXPECT_FLOAT_EQ(warm[i].b * 63, std::round(warm[i].b * 63)) << i;
  }
  double sum = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sum += posterise(Rgb{0.43f, 0, 0}, 8, x, y).r;
  EXPECT_NEAR(sum / 16, 0.43, 1.0 / 128 + 1.0 / 126);
}

TEST(OntoRamps, PicksTheNearestRampAndDithersAlongIt) {
  // Two ramps, a red and a blue one. A colour half-way between two reds comes back as
  // those two reds in equal measure over a Bayer tile; a bluish colour takes the blue ramp.
  const ColourRamp red({Rgb{0, 0, 0}, Rgb{1, 0, 0}}, 5), blue({Rgb{0, 0, 0}, Rgb{0, 0, 1}}, 5);
  const std::vector<const ColourRamp*> ramps = {&red, &blue};
  int lower = 0, upper = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      Rgb p = onto_ramps(ramps, Rgb{0.625f, 0.02f, 0.0f}, x, y);
      EXPECT_EQ(p.g, 0.0f);
      EXPECT_EQ(p.b, 0.0f);
      if (p.r == red[2].r) ++lower;
      else if (p.r == red[3].r) ++upper;
      else ADD_FAILURE() << "not a neighbouring shade: " << p.r;
      Rgb q = onto_ramps(ramps, Rgb{0.05f, 0.0f, 0.8f}, x, y);
      EXPECT_EQ(q.r, 0.0f);
      EXPECT_GT(q.b, 0.7f);
    }
  EXPECT_EQ(lower, 8);
  EXPECT_EQ(upper, 8);
}

TEST(PixelOutline, SitsJustOutsideTheMaskAndLeavesDiagonalsClear) {
  // A 3x3 block: the outline is the twelve pixels beside its sides, not its corners.
  PixelMask mask(9, 9);
  for (int y = 3; y < 6; ++y)
    for (int x = 3; x < 6; ++x) mask.set(x, y);
  Canvas canvas(9, 9);
  outline_outside(canvas, mask, Rgb{0, 1, 0});
  edge_facing(canvas, mask, 1, 0, Rgb{1, 0, 0});
  int outline = 0, rim = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      outline += canvas.at(x, y).g > 0;
      rim += canvas.at(x, y).r > 0;
      if (mask(x, y)) {
        EXPECT_EQ(canvas.at(x, y).g, 0.0f) << x << "," << y;
      }
      if (canvas.at(x, y).r > 0) {
        EXPECT_EQ(x, 5) << "the rim is the right-hand column";
      }
    }
  EXPECT_EQ(outline, 12);
  EXPECT_EQ(rim, 3);
  EXPECT_EQ(canvas.at(2, 2).g, 0.0f);
  // A polygon's mask holds exactly the pixels whose centres it covers.
  PixelMask rect = polygon_mask(9, 9, rect_path(2, 2.4, 6, 5.4));
  int covered = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) covered += rect(x, y);
  EXPECT_EQ(covered, 4 * 3);
  EXPECT_TRUE(rect(2, 2) && rect(5, 4));
  EXPECT_FALSE(rect(6, 3) || rect(3, 5));
  Canvas square(9, 9);
  outline_outside(square, mask, Rgb{0, 1, 0}, /*round_corners=*/false);
  EXPECT_EQ(square.at(2, 2).g, 1.0f);
}

TEST(StampHard, SetsASoftShapeDownWithHardEdgesAndItsOwnColours) {
  // An anti-aliased disc over a grey canvas: every pixel comes out either untouched grey or
  // exactly the disc's colour (no blend at the rim), and the footprint is about pi r^2.
  const Rgb grey{0.5f, 0.5f, 0.5f}, orange{1.0f, 0.5f, 0.125f};
  Canvas canvas(40, 40, grey);
  PixelMask footprint = stamp_hard(canvas, [&](Canvas& c) {
    fill_disc(c, 20.3, 19.6, 9.5, orange);
    glow(c, 4, 35, 4, Rgb{1, 1, 1}, 1);  // light added on its own carries no cover: left out
  });
  int inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Rgb& p = canvas.at(x, y);
      if (footprint(x, y)) {
        ++inside;
        EXPECT_NEAR(p.r, orange.r, 1e-5) << x << "," << y;
        EXPECT_NEAR(p.g, orange.g, 1e-5) << x << "," << y;
        EXPECT_NEAR(p.b, orange.b, 1e-5) << x << "," << y;
      } else {
        EXPECT_EQ(p.g, grey.g) << x << "," << y;
      }
    }
  EXPECT_NEAR(inside, M_PI * 9.5 * 9.5, 12);
}

}  // namespace
}  // namespace picgen
