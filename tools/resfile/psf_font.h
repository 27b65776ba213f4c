// 8x16 fonts of 256 glyphs: the resource file's 4,096-byte font image, PC Screen Font files
// (PSF1 and PSF2) and glyph sheets (a 16x16 grid of glyphs in one 128x256 PNG).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "resfile/indexed_png.h"

namespace kirna::font {

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphRows = 16;
inline constexpr int kSheetWidth = 16 * 8;
inline constexpr int kSheetHeight = 16 * kGlyphRows;

// Glyph n's scan line r is byte n*16 + r; bit 7 is the leftmost pixel.
using FontImage = std::array<uint8_t, kGlyphCount * kGlyphRows>;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Glyphs are taken in file order as character codes 00h..FFh; a Unicode table, if present,
// is not consulted. Refused: other sizes than 8x16, fewer than 256 glyphs.
FontImage ReadPsf(const std::filesystem::path& path);
// Writes PSF2 with a Unicode table giving each glyph its code page 437 character.
void WritePsf2(const std::filesystem::path& path, const FontImage& font);

// A pixel brighter than half is set. Refused: any size other than 128x256.
FontImage ReadGlyphSheet(const std::filesystem::path& path);
// White glyphs on black, palette index 1 = set.
png::IndexedImage GlyphSheet(const FontImage& font);

// Codes whose glyph is empty though code page 437 draws something there (only 00h, 20h
// and FFh are blanks), in ascending order.
std::vector<int> MissingGlyphs(const FontImage& font);

}  // namespace kirna::font
