// PNG files as the tools exchange them: 8-bit indexed images with their palettes (pictures)
// and plain brightness maps (glyph sheets).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kirna::png {

// A PNG that cannot be read, or is not of the kind asked for; what() says why.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Rgb8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// One byte per pixel, rows top to bottom; pixel values index `palette`.
struct IndexedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
  std::vector<Rgb8> palette;  // as the file holds it, 1..256 entries
};

// Reads a palette (colour type 3) PNG of any bit depth; any other colour type is refused.
IndexedImage ReadIndexed(const std::filesystem::path& path);
// An 8-bit palette PNG with no time stamp, so equal images give equal bytes.
std::vector<uint8_t> EncodeIndexed(const IndexedImage& image);
void WriteIndexed(const std::filesystem::path& path, const IndexedImage& image);

// Brightness of every pixel (0..255, alpha taken as blending onto black), any PNG type.
struct BrightnessMap {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> values;
};
BrightnessMap ReadBrightness(const std::filesystem::path& path);

}  // namespace kirna::png
