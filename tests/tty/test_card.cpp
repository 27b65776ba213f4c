/*
 * Builds made-up resource bytes for the tests and writes them to a file. TestCardBytes walks the
 * catalogue and passes each entry's place in one zeroed buffer to the filler for its kind. The
 * fillers write through raw pointers, so the catalogue's offsets and lengths decide where
 * everything lands. The content depends only on the catalogue, its ids and the order of its
 * pictures, so the same catalogue gives the same bytes.
 */
#include "tty/test_card.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "flow/catalogue.h"

namespace testing_support {
namespace {

// One 80-column row of text memory: `text` in light grey on blue (or black), blank-padded.
void PutRow(uint8_t* row, const std::string& text, uint8_t attribute) {
  // Longer text is cut at column 80 and shorter text is padded, so the whole row is written.
  for (int column = 0; column < 80; ++column) {
    row[column * 2] = column < int(text.size()) ? uint8_t(text[size_t(column)]) : ' ';
    row[column * 2 + 1] = attribute;
  }
}

void FillArticle(uint8_t* at, uint32_t length, const char* id) {
  // Rounds down: bytes after the last whole row stay zero.
  const uint32_t rows = length / 160;
  for (uint32_t r = 0; r < rows; ++r) {
    char line[96];
    std::snprintf(line, sizeof line, "  %s, line %u of %u: the quick brown fox jumps over the lazy dog.", id,
                  unsigned(r + 1), unsigned(rows));
    PutRow(at + r * 160, line, r % 8 == 0 ? 0x0E : 0x07);
  }
}

void FillTextScreen(uint8_t* at, const char* id) {
  for (int r = 0; r < 25; ++r) {
    char line[96];
    if (r == 1) {
      std::snprintf(line, sizeof line, "  == %s ==  (a test card screen)", id);
    } else if (r >= 9 && r <= 21) {
      // Where the menus put their bars: column 17 on, and the second column 30 further.
      std::snprintf(line, sizeof line, "                Item row %02d               Item row %02d, right", r + 1,
                    r + 1);
    } else {
      std::snprintf(line, sizeof line, "  %s row %02d", id, r + 1);
    }
    PutRow(at + r * 160, line, r == 1 ? 0x1F : 0x07);
  }
}

// The seed shifts the pixels and two of the colour ramps so that neighbouring pictures differ.
// Both shifts wrap, so pictures 16 apart come out the same.
void FillPicture(uint8_t* pixels, uint8_t* palette, int seed) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = uint8_t((x / 10 + y / 8 + seed * 16) & 0xFF);
  for (int i = 0; i < 256; ++i) {
    // Palette levels are kept to the DAC's six bits, 0 to 63.
    palette[i * 3] = uint8_t(i & 0x3F);
    palette[i * 3 + 1] = uint8_t((i * 2 + seed * 8) & 0x3F);
    palette[i * 3 + 2] = uint8_t(63 - (i & 0x3F));
  }
}

// Each glyph takes 16 bytes, one a line. The space keeps the top and bottom bars but has no sides.
void FillFont(uint8_t* font) {
  // A box for every glyph: enough for a window to show something.
  for (int glyph = 0; glyph < 256; ++glyph)
    for (int line = 0; line < 16; ++line)
      font[glyph * 16 + line] = uint8_t(line == 0 || line == 15 ? 0x7E : (glyph == 0x20 ? 0 : 0x42));
}

}  // namespace

std::vector<uint8_t> TestCardBytes() {
  std::vector<uint8_t> bytes(kirna::kResourceFileSize, 0);
  int picture = 0;
  for (const kirna::CatalogueEntry& e : kirna::ResourceCatalogue) {
    uint8_t* at = bytes.data() + e.offset;
    switch (e.kind) {
      case kirna::ResourceKind::kPicturePixels:
        // The palette is written straight after the pixels, so the catalogue must keep room for it
        // there. The counter rises only for pictures and serves as the seed.
        FillPicture(at, bytes.data() + e.offset + kirna::kPictureBytes, picture++);
        break;
      case kirna::ResourceKind::kArticle: FillArticle(at, e.length, e.id); break;
      case kirna::ResourceKind::kTextScreen: FillTextScreen(at, e.id); break;
      case kirna::ResourceKind::kFont: FillFont(at); break;
      case kirna::ResourceKind::kPalette:  // written with its picture
      case kirna::ResourceKind::kModule:   // the terminal tests run without sound
        break;
    }
  }
  return bytes;
}

void WriteTestCard(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = TestCardBytes();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testing_support
