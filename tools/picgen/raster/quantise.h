// From float RGB to 256 colours. The palette is chosen per picture (median cut refined by
// k-means) in the VGA DAC's 6-bit levels, and the picture is error-diffused onto it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"

namespace picgen {

constexpr int kPaletteSize = 256;

struct IndexedImage {
  int width = 0;
  int height = 0;
  // 6-bit DAC levels (0..63) times four, so that dividing by four gives them back exactly.
  std::array<std::array<uint8_t, 3>, kPaletteSize> palette{};
  std::vector<uint8_t> pixels;
};

struct QuantiseOptions {
  float dither_strength = 0.8f;  // share of the error passed on; 1 is classic Floyd-Steinberg
  int kmeans_rounds = 4;
};

IndexedImage quantise(const Canvas& canvas, const QuantiseOptions& options = {});

}  // namespace picgen
