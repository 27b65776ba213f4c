// The painted pictures as 8-bit palette PNGs, through the tools' own PNG code (no time
// stamp, so equal images give equal files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/quantise.h"

namespace picgen {

std::vector<uint8_t> encode_png(const IndexedImage& image);
// 8-bit RGBA, 4 bytes a pixel, row after row (the icon).
std::vector<uint8_t> encode_rgba_png(int width, int height, const std::vector<uint8_t>& rgba);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace picgen
