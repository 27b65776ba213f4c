#include "png_writer.h"

#include "resfile/indexed_png.h"
#include "resfile/layout.h"

namespace picgen {

std::vector<uint8_t> encode_png(const IndexedImage& image) {
  kirna::png::IndexedImage png;
  png.width = uint32_t(image.width);
  png.height = uint32_t(image.height);
  png.pixels = image.pixels;
  for (const auto& c : image.palette) png.palette.push_back({c[0], c[1], c[2]});
  return kirna::png::EncodeIndexed(png);
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) { kirna::layout::WriteFile(path, bytes); }

}  // namespace picgen
