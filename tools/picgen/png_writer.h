// The painted pictures as 8-bit palette PNGs, through the tools' own PNG code (no time
// stamp, so equal images give equal files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/quantise.h"

namespace picgen {

std::vector<uint8_t> encode_png(const IndexedImage& image);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace picgen
