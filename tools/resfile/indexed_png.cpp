/*
 * Converts PNG files to and from plain pixel vectors through libpng, working in memory. Reading
 * loads the whole file, then DecodeFile sets up libpng and Decode pulls the pixels out in the form
 * the caller wants; writing encodes to a byte vector before a file is touched. libpng failures
 * arrive by longjmp, so the functions that call setjmp keep only trivial locals, while their
 * callers own the buffers, free the libpng structs and turn a false result into a FormatError.
 */
#include "resfile/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/common/atomic_file.h"

namespace kirna::png {
namespace {

// libpng reports errors through a callback that must not return; it records the message
// and jumps back to the setjmp in the Decode/Encode functions below.
struct ErrorSink {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  // The text is copied into the sink because it has to outlive the jump and the destruction of the
  // png struct.
  static_cast<ErrorSink*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}
// An empty handler keeps libpng from printing warnings to stderr, as its default one does.
void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const std::vector<uint8_t>* bytes = nullptr;
  size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when enough bytes are left.
  if (reader->position + count > reader->bytes->size()) png_error(png, "file ends early");
  std::memcpy(out, reader->bytes->data() + reader->position, count);
  reader->position += count;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FormatError("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a decode hands back; owned by the caller so that a longjmp skips no destructor.
struct Decoded {
  uint32_t width = 0;
  uint32_t height = 0;
  int color_type = 0;
  std::vector<uint8_t> pixels;  // one byte per sample after libpng's transforms
  std::vector<png_bytep> rows;
  std::vector<Rgb8> palette;
};

// kIndexed keeps the palette indices as pixels; kRgba turns every colour type into four bytes per
// pixel.
enum class Want { kIndexed, kRgba };

bool Decode(png_structp png, png_infop info, Want want, Decoded& out) {
  // setjmp returns 0 when first called. A later libpng error comes back to this point with 1, and
  // the function then reports failure.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.color_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  int channels = 1;
  if (want == Want::kIndexed) {
    // This counts as success with no pixels read: false would make DecodeFile throw with an empty
    // message, while ReadIndexed can name the real reason from color_type.
    if (out.color_type != PNG_COLOR_TYPE_PALETTE) return true;  // the caller refuses it
    // Depths of 1, 2 and 4 bits pack several indices into a byte; unpacking them makes the one
    // byte per pixel assumed by row_bytes true.
    if (bit_depth < 8) png_set_packing(png);
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    for (int i = 0; i < count; ++i) out.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
  } else {
    // Together these bring every type to 8-bit RGBA: palettes, low-depth grey and transparency
    // chunks are expanded, 16-bit samples cut to 8, grey tripled, and opaque alpha added where
    // there is none. The buffer size below depends on getting exactly four channels.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    channels = 4;
  }
  png_set_interlace_handling(png);
  // The transforms requested so far are put into effect here, so they have to be set before this
  // call.
  png_read_update_info(png, info);
  const size_t row_bytes = size_t{out.width} * channels;
  out.pixels.resize(row_bytes * out.height);
  out.rows.resize(out.height);
  // The row pointers point into pixels, which must not be resized from here until the read is
  // done.
  for (uint32_t y = 0; y < out.height; ++y) out.rows[y] = out.pixels.data() + y * row_bytes;
  png_read_image(png, out.rows.data());
  // Reads on to the closing chunk, so a file cut off after its pixel data still fails.
  png_read_end(png, nullptr);
  return true;
}

Decoded DecodeFile(const std::filesystem::path& path, Want want) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  // The length test comes first because png_sig_cmp reads eight bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    throw FormatError(path.string() + ": not a PNG file");
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{&bytes, 0};
  png_set_read_fn(png, &reader, ReadFromMemory);
  Decoded out;
  const bool ok = Decode(png, info, want, out);
  // Runs on success and failure alike, and before the throw, which would otherwise leak both
  // structs.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw FormatError(path.string() + ": " + sink.message);
  return out;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}
// Memory needs no flushing, but a null callback would make libpng use its default, which treats
// the io pointer as a FILE.
void FlushNothing(png_structp) {}

bool Encode(png_structp png, png_infop info, const IndexedImage& image, std::vector<png_color>& palette,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The entry count is the palette's own size, so a short palette is written without padding.
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

IndexedImage ReadIndexed(const std::filesystem::path& path) {
  Decoded decoded = DecodeFile(path, Want::kIndexed);
  if (decoded.color_type != PNG_COLOR_TYPE_PALETTE)
    throw FormatError(path.string() + ": not an indexed (palette) PNG");
  IndexedImage image;
  image.width = decoded.width;
  image.height = decoded.height;
  image.pixels = std::move(decoded.pixels);
  image.palette = std::move(decoded.palette);
  return image;
}

std::vector<uint8_t> EncodeIndexed(const IndexedImage& image) {
  std::vector<png_color> palette;
  for (const Rgb8& c : image.palette) palette.push_back({c.r, c.g, c.b});
  std::vector<png_bytep> rows(image.height);
  for (uint32_t y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(image.pixels.data() + size_t{y} * image.width);
  std::vector<uint8_t> encoded;
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &encoded, WriteToMemory, FlushNothing);
  const bool ok = Encode(png, info, image, palette, rows);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw FormatError("cannot encode the picture: " + sink.message);
  return encoded;
}

void WriteIndexed(const std::filesystem::path& path, const IndexedImage& image) {
  std::string error;
  // Encoding is finished before the write begins, so a picture that cannot be encoded leaves an
  // existing file as it was.
  if (!host::WriteFileAtomically(path.string(), EncodeIndexed(image), &error)) throw FormatError(error);
}

BrightnessMap ReadBrightness(const std::filesystem::path& path) {
  const Decoded decoded = DecodeFile(path, Want::kRgba);
  BrightnessMap map;
  map.width = decoded.width;
  map.height = decoded.height;
  map.values.resize(size_t{map.width} * map.height);
  for (size_t i = 0; i < map.values.size(); ++i) {
    const uint8_t* p = &decoded.pixels[i * 4];
    // A plain average, without luma weights, then scaled by alpha: (200, 100, 0) at alpha 128
    // gives 100 * 128 / 255 = 50.
    const unsigned grey = (p[0] + p[1] + p[2]) / 3;
    map.values[i] = static_cast<uint8_t>(grey * p[3] / 255);
  }
  return map;
}

}  // namespace kirna::png
