#include "host/common/png_file.h"

#include <png.h>

#include <vector>

#include "host/common/atomic_file.h"

namespace host {

// libpng's simplified API keeps its longjmp inside libpng: nothing of ours lies between
// the jump and where it lands, so a failure cannot skip a destructor. The picture is
// encoded in memory and written whole, atomically.
bool WritePng(const std::string& path, const platform::Frame& frame, std::string* error) {
  std::vector<uint8_t> rgb(size_t(frame.width) * size_t(frame.height) * 3);
  for (size_t i = 0; i < size_t(frame.width) * size_t(frame.height); ++i) {
    rgb[i * 3 + 0] = uint8_t(frame.pixels[i] >> 16);
    rgb[i * 3 + 1] = uint8_t(frame.pixels[i] >> 8);
    rgb[i * 3 + 2] = uint8_t(frame.pixels[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(frame.width);
  image.height = png_uint_32(frame.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    *error = "libpng cannot encode " + path + ": " + image.message;
    return false;
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    *error = "libpng cannot encode " + path + ": " + image.message;
    return false;
  }
  encoded.resize(size);
  return WriteFileAtomically(path, encoded, error);
}

}  // namespace host
