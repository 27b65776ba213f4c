/*
 * Turns pictures into PNG bytes and passes finished bytes on to be written. Palette images are
 * repacked for the shared indexed encoder, while RGBA ones go through libpng's simplified API.
 */
#include "png_writer.h"

#include <png.h>

#include <stdexcept>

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

std::vector<uint8_t> encode_rgba_png(int width, int height, const std::vector<uint8_t>& rgba) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(width);
  png.height = png_uint_32(height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A sizing pass that only fills in size. Row stride 0 means tightly packed rows, so rgba must
  // hold width * height * 4 bytes.
  if (!png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + png.message);
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + png.message);
  // The write left the real byte count in size.
  bytes.resize(size);
  return bytes;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) { kirna::layout::WriteFile(path, bytes); }

}  // namespace picgen
