/*
 * Generates the test card image by walking the catalogue, having each resource drawn by the
 * builder for its kind and copying the result to its offset. Gaps between resources stay zero.
 */
#include "pack/test_card.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/rom_fonts.h"
#include "resfile/layout.h"

namespace kirna::testcard {

font::FontImage Font(const CatalogueEntry& entry) {
  font::FontImage glyphs{};
  std::copy(std::begin(platform::kRomFont8x16), std::end(platform::kRomFont8x16), glyphs.begin());
  if (std::string_view(entry.id) == "FONT_NORMAL") return glyphs;
  // The 14-line letters sit on scan lines 1..14; shades, lines and blocks (B0h..DFh) keep
  // their 16 lines so that frames still join from one row to the next.
  for (int code = 0; code < font::kGlyphCount; ++code) {
    // Skipped codes keep the 8x16 shapes copied in above.
    if (code >= 0xB0 && code <= 0xDF) continue;
    uint8_t* glyph = &glyphs[code * font::kGlyphRows];
    std::fill(glyph, glyph + font::kGlyphRows, 0);
    std::copy_n(&platform::kRomFont8x14[code * 14], 14, glyph + 1);
  }
  return glyphs;
}

std::vector<uint8_t> BuildFile() {
  std::vector<uint8_t> file = layout::HeaderBlock("the test card, every resource describing itself");
  file.resize(kResourceFileSize, 0);
  int song = 0;
  for (const CatalogueEntry& entry : ResourceCatalogue) {
    std::vector<uint8_t> bytes;
    switch (entry.kind) {
      case ResourceKind::kPicturePixels: bytes = Picture(entry); break;
      case ResourceKind::kPalette: continue;  // written with its picture
      // Numbers modules from 1 in catalogue order; Module uses the number as its beep count.
      case ResourceKind::kModule: bytes = Module(entry, ++song); break;
      case ResourceKind::kArticle: bytes = Article(entry); break;
      case ResourceKind::kTextScreen: bytes = TextScreen(entry); break;
      case ResourceKind::kFont: {
        const font::FontImage glyphs = Font(entry);
        bytes.assign(glyphs.begin(), glyphs.end());
        break;
      }
    }
    std::copy(bytes.begin(), bytes.end(), file.begin() + entry.offset);
  }
  return file;
}

}  // namespace kirna::testcard
