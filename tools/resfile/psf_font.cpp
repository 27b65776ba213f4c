/*
 * Moves fonts between their file forms and one in-memory form, the 4,096-byte FontImage. ReadPsf
 * picks the format by its leading magic bytes, checks the glyph size and leaves the count and
 * length checks to GlyphsAt. WritePsf2 goes the other way, and ReadGlyphSheet and GlyphSheet share
 * one cell arithmetic for the 16x16 grid. The functions keep no state between calls, and input
 * they refuse ends in a FormatError.
 */
#include "resfile/psf_font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "host/common/atomic_file.h"
#include "resfile/cp437.h"

namespace kirna::font {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HeaderBytes = 32;
constexpr uint32_t kPsf2HasUnicodeTable = 1;

// Does no bounds check: the caller must know that at + 3 is inside b. The top byte is widened to
// unsigned first so that its shift cannot reach an int's sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

void PutLe32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Takes the first 256 glyphs and ignores further ones, so a 512-glyph font is accepted. With a
// 4-byte header the file needs at least 4 + 4,096 = 4,100 bytes.
FontImage GlyphsAt(const std::vector<uint8_t>& bytes, size_t offset, uint32_t count, const std::string& name) {
  if (count < kGlyphCount)
    throw FormatError(name + ": holds " + std::to_string(count) + " glyphs, 256 are needed");
  if (bytes.size() < offset + size_t{kGlyphCount} * kGlyphRows)
    throw FormatError(name + ": the file ends inside the glyphs (" + std::to_string(bytes.size()) + " bytes)");
  FontImage font{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), font.size(), font.begin());
  return font;
}

}  // namespace

FontImage ReadPsf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FormatError("cannot open " + path.string());
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string name = path.string();
  // The size test comes first so that bytes[2] and bytes[3] exist. A file that fails here is still
  // tried as PSF2.
  if (bytes.size() >= 4 && std::equal(kPsf1Magic, kPsf1Magic + 2, bytes.begin())) {
    const uint8_t mode = bytes[2];
    const uint8_t height = bytes[3];
    if (height != kGlyphRows) throw FormatError(name + ": PSF1 glyphs are 8x" + std::to_string(height) + ", 8x16 needed");
    // Bit 0 of the mode byte marks a 512-glyph font; the glyphs follow the 4-byte header directly.
    return GlyphsAt(bytes, 4, (mode & 1) ? 512 : 256, name);
  }
  if (bytes.size() >= kPsf2HeaderBytes && std::equal(kPsf2Magic, kPsf2Magic + 4, bytes.begin())) {
    // The glyphs start where the file's own header size says, not at a fixed 32, so a longer
    // header is skipped.
    const uint32_t header_bytes = Le32(bytes, 8);
    const uint32_t count = Le32(bytes, 16);
    const uint32_t bytes_per_glyph = Le32(bytes, 20);
    const uint32_t height = Le32(bytes, 24);
    const uint32_t width = Le32(bytes, 28);
    if (width != 8 || height != kGlyphRows || bytes_per_glyph != kGlyphRows)
      throw FormatError(name + ": PSF2 glyphs are " + std::to_string(width) + "x" + std::to_string(height) +
                        ", 8x16 needed");
    return GlyphsAt(bytes, header_bytes, count, name);
  }
  throw FormatError(name + ": not a PSF1 or PSF2 font");
}

void WritePsf2(const std::filesystem::path& path, const FontImage& font) {
  // The magic and the seven 32-bit fields below make 4 + 28 = 32 bytes, which must stay equal to
  // kPsf2HeaderBytes because the header states that as the glyph offset.
  std::vector<uint8_t> out(kPsf2Magic, kPsf2Magic + 4);
  PutLe32(out, 0);  // version
  PutLe32(out, kPsf2HeaderBytes);
  PutLe32(out, kPsf2HasUnicodeTable);
  PutLe32(out, kGlyphCount);
  PutLe32(out, kGlyphRows);  // bytes per glyph
  PutLe32(out, kGlyphRows);  // height
  PutLe32(out, 8);           // width
  out.insert(out.end(), font.begin(), font.end());
  for (int code = 0; code < kGlyphCount; ++code) {
    // 00h draws a blank like 20h; giving it no character keeps the space unambiguous.
    if (code != 0) {
      const std::string utf8 = cp437::ToUtf8(static_cast<uint8_t>(code));
      out.insert(out.end(), utf8.begin(), utf8.end());
    }
    // The table is positional: the nth terminator closes glyph n, so code 0 needs one too or every
    // later entry would shift by a glyph. 0xFF never occurs in UTF-8 and cannot be taken for text.
    out.push_back(0xFF);
  }
  std::string error;
  if (!host::WriteFileAtomically(path.string(), out, &error)) throw FormatError(error);
}

FontImage ReadGlyphSheet(const std::filesystem::path& path) {
  png::BrightnessMap map;
  try {
    map = png::ReadBrightness(path);
  } catch (const png::FormatError& e) {
    throw FormatError(e.what());
  }
  if (map.width != kSheetWidth || map.height != kSheetHeight)
    throw FormatError(path.string() + ": glyph sheet is " + std::to_string(map.width) + "x" +
                      std::to_string(map.height) + ", 128x256 needed");
  FontImage font{};
  for (int code = 0; code < kGlyphCount; ++code) {
    // Code 41h is 65: column 65 % 16 = 1 and row 65 / 16 = 4, so its cell starts at x = 8, y = 64.
    const int x0 = (code % 16) * 8;
    const int y0 = (code / 16) * kGlyphRows;
    for (int row = 0; row < kGlyphRows; ++row) {
      uint8_t bits = 0;
      for (int col = 0; col < 8; ++col)
        if (map.values[size_t(y0 + row) * kSheetWidth + x0 + col] >= 128) bits |= 0x80 >> col;
      font[code * kGlyphRows + row] = bits;
    }
  }
  return font;
}

png::IndexedImage GlyphSheet(const FontImage& font) {
  png::IndexedImage sheet;
  sheet.width = kSheetWidth;
  sheet.height = kSheetHeight;
  // Black has to be entry 0, since the pixels start as 0 and the loops below touch only those
  // whose font bit is set.
  sheet.palette = {{0, 0, 0}, {255, 255, 255}};
  sheet.pixels.assign(size_t{kSheetWidth} * kSheetHeight, 0);
  for (int code = 0; code < kGlyphCount; ++code)
    for (int row = 0; row < kGlyphRows; ++row)
      for (int col = 0; col < 8; ++col)
        if (font[code * kGlyphRows + row] & (0x80 >> col))
          sheet.pixels[size_t((code / 16) * kGlyphRows + row) * kSheetWidth + (code % 16) * 8 + col] = 1;
  return sheet;
}

std::vector<int> MissingGlyphs(const FontImage& font) {
  std::vector<int> missing;
  for (int code = 0; code < kGlyphCount; ++code) {
    if (code == 0x00 || code == 0x20 || code == 0xFF) continue;
    const auto first = font.begin() + code * kGlyphRows;
    // A single non-zero scan line is enough for a glyph to count as present.
    if (std::all_of(first, first + kGlyphRows, [](uint8_t b) { return b == 0; })) missing.push_back(code);
  }
  return missing;
}

}  // namespace kirna::font
