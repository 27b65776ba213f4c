/*
 * Walks the resource catalogue and writes each entry the file holds in full as a source file, with
 * a preview for screens, articles and fonts. UnpackFile does the bounds check once per entry, and
 * the Write functions then read from a bare pointer and depend on it. Entries that are cut off or
 * missing are noted in the outcome and skipped, while a failed write is not caught here and ends
 * the run.
 */
#include "unpack/unpack_file.h"

#include <algorithm>
#include <fstream>

#include "resources/catalogue.h"
#include "resfile/cp437.h"
#include "resfile/indexed_png.h"
#include "resfile/layout.h"
#include "resfile/psf_font.h"

namespace kirna::unpack {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Typed uint8_t like the palette bytes, because std::min needs both arguments to have the same
// type.
constexpr uint8_t kDacMax = 63;

fs::path SourcePath(const fs::path& dir, const CatalogueEntry& entry, const char* extension) {
  return dir / layout::SourceFolder(entry.kind) / (std::string(entry.id) + extension);
}

// Cells as UTF-8 lines of 80 characters, trailing blanks dropped.
void WriteTextPreview(const fs::path& path, const uint8_t* cells, size_t bytes) {
  std::string out;
  // A row is 80 cells of two bytes, character then attribute; the inner loop steps by 2 to pass
  // over the attributes.
  constexpr size_t kRowBytes = 160;
  for (size_t row = 0; row * kRowBytes < bytes; ++row) {
    std::string line;
    for (size_t at = row * kRowBytes; at < std::min(bytes, (row + 1) * kRowBytes); at += 2)
      line += cp437::ToUtf8(cells[at]);
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased and an empty one remains.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + '\n';
  }
  layout::WriteFile(path, std::vector<uint8_t>(out.begin(), out.end()));
}

// data must hold the pixels and, directly behind them, 256 palette entries of three bytes.
void WritePicture(const fs::path& dir, const CatalogueEntry& entry, const uint8_t* data, UnpackOutcome& outcome) {
  png::IndexedImage image;
  image.width = 640;
  image.height = 480;
  image.pixels.assign(data, data + kPictureBytes);
  const uint8_t* palette = data + kPictureBytes;
  bool clipped = false;
  for (int i = 0; i < 256; ++i) {
    uint8_t rgb[3];
    for (int c = 0; c < 3; ++c) {
      // Limited to 63 before Dac8From6, which takes a 6-bit value. The flag gathers over all 768
      // components, so a picture gives at most one warning.
      rgb[c] = std::min(palette[i * 3 + c], kDacMax);
      clipped |= palette[i * 3 + c] > kDacMax;
    }
    image.palette.push_back({layout::Dac8From6(rgb[0]), layout::Dac8From6(rgb[1]), layout::Dac8From6(rgb[2])});
  }
  if (clipped)
    outcome.warnings.push_back(std::string(entry.id) + ": palette components above 63 written as 63");
  png::WriteIndexed(SourcePath(dir, entry, ".png"), image);
}

void WriteFont(const fs::path& dir, const CatalogueEntry& entry, const uint8_t* data) {
  font::FontImage glyphs{};
  std::copy_n(data, glyphs.size(), glyphs.begin());
  font::WritePsf2(SourcePath(dir, entry, ".psf"), glyphs);
  png::WriteIndexed(dir / "preview" / (std::string(entry.id) + ".png"), font::GlyphSheet(glyphs));
}

}  // namespace

UnpackOutcome UnpackFile(const Bytes& file, const fs::path& dir) {
  UnpackOutcome outcome;
  for (const char* folder : {"screens", "articles", "pictures", "songs", "fonts", "preview"})
    fs::create_directories(dir / folder);
  for (const CatalogueEntry& entry : ResourceCatalogue) {
    // Palettes get no file of their own: the picture's slot below is extended to take in the
    // palette that follows its pixels.
    if (entry.kind == ResourceKind::kPalette) continue;
    const uint32_t slot = entry.kind == ResourceKind::kPicturePixels ? entry.length + kPaletteBytes : entry.length;
    if (file.size() < size_t{entry.offset} + slot) {
      // With offset 1,000, slot 4,000 and a 3,000-byte file, 2,000 of 4,000 bytes are present. A
      // file ending at or before the offset gives 0, and the test avoids an unsigned wrap in the
      // subtraction.
      const size_t present = file.size() > entry.offset ? file.size() - entry.offset : 0;
      outcome.incomplete.push_back(std::string(entry.id) + ": " +
                                   (present == 0 ? "missing" : std::to_string(present) + " of " + std::to_string(slot) +
                                                                   " bytes present"));
      continue;
    }
    const uint8_t* data = file.data() + entry.offset;
    switch (entry.kind) {
      case ResourceKind::kTextScreen:
      case ResourceKind::kArticle:
        layout::WriteFile(SourcePath(dir, entry, ".bin"), Bytes(data, data + slot));
        WriteTextPreview(dir / "preview" / (std::string(entry.id) + ".txt"), data, slot);
        break;
      case ResourceKind::kPicturePixels: WritePicture(dir, entry, data, outcome); break;
      case ResourceKind::kModule: layout::WriteFile(SourcePath(dir, entry, ".mod"), Bytes(data, data + slot)); break;
      case ResourceKind::kFont: WriteFont(dir, entry, data); break;
      case ResourceKind::kPalette: break;
    }
  }
  return outcome;
}

}  // namespace kirna::unpack
