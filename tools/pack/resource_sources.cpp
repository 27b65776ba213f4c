#include "pack/resource_sources.h"

#include <cstdio>
#include <string>

#include "pack/article_markup.h"
#include "resfile/indexed_png.h"
#include "resfile/layout.h"
#include "resfile/module_header.h"
#include "resfile/psf_font.h"

namespace kirna::pack {
namespace {

namespace fs = std::filesystem;

std::string Relative(const CatalogueEntry& entry, const char* extension) {
  return std::string(layout::SourceFolder(entry.kind)) + "/" + entry.id + extension;
}

// The one source file of `entry` among the allowed extensions.
fs::path FindSource(const fs::path& dir, const CatalogueEntry& entry, std::initializer_list<const char*> extensions) {
  std::vector<fs::path> found;
  std::string expected;
  for (const char* ext : extensions) {
    const fs::path candidate = dir / Relative(entry, ext);
    if (fs::exists(candidate)) found.push_back(candidate);
    expected += (expected.empty() ? "" : " or ") + Relative(entry, ext);
  }
  if (found.empty()) throw RefusedResource(std::string(entry.id) + ": missing source, expected " + expected);
  if (found.size() > 1)
    throw RefusedResource(std::string(entry.id) + ": two sources, " + found[0].filename().string() + " and " +
                          found[1].filename().string() + "; keep one");
  return found.front();
}

std::vector<uint8_t> ExactBytes(const fs::path& source, const CatalogueEntry& entry) {
  std::vector<uint8_t> bytes = layout::ReadFile(source);
  if (bytes.size() != entry.length)
    throw RefusedResource(std::string(entry.id) + ": " + source.filename().string() + " is " +
                          std::to_string(bytes.size()) + " bytes, the slot holds " + std::to_string(entry.length));
  return bytes;
}

std::vector<uint8_t> LoadPicture(const fs::path& source, const CatalogueEntry& entry) {
  png::IndexedImage image;
  try {
    image = png::ReadIndexed(source);
  } catch (const png::FormatError& e) {
    throw RefusedResource(std::string(entry.id) + ": " + e.what());
  }
  if (image.width != 640 || image.height != 480)
    throw RefusedResource(std::string(entry.id) + ": " + source.filename().string() + " is " +
                          std::to_string(image.width) + "x" + std::to_string(image.height) + ", 640x480 needed");
  std::vector<uint8_t> bytes = std::move(image.pixels);
  // Entries the PNG does not have stay black; the DAC takes the top six bits of each component.
  image.palette.resize(256);
  for (const png::Rgb8& c : image.palette) {
    bytes.push_back(layout::Dac6From8(c.r));
    bytes.push_back(layout::Dac6From8(c.g));
    bytes.push_back(layout::Dac6From8(c.b));
  }
  return bytes;
}

// A .mod holds its whole slot. A module shorter than the slot is followed by the slot's
// other bytes (padding, or whatever the file had there), kept as they are, so that unpack
// then pack gives back every byte. Only a module that would not fit is refused. Bytes
// with no "M.K." signature are packed as they are: the player reads them in the
// 15-sample layout, whose size its header does not tell.
std::vector<uint8_t> LoadModule(const fs::path& source, const CatalogueEntry& entry) {
  std::vector<uint8_t> bytes = ExactBytes(source, entry);
  mod::ModuleSize size;
  try {
    size = mod::SizeFromHeader(bytes);
  } catch (const mod::FormatError&) {
    return bytes;
  }
  if (size.total_bytes > entry.length)
    throw RefusedResource(std::string(entry.id) + ": the header of " + source.filename().string() + " describes " +
                          std::to_string(size.total_bytes) + " bytes (" + std::to_string(size.patterns) +
                          " patterns, " + std::to_string(size.sample_bytes) + " sample bytes), the slot holds " +
                          std::to_string(entry.length));
  return bytes;
}

std::vector<uint8_t> LoadFont(const fs::path& source, const CatalogueEntry& entry) {
  font::FontImage glyphs{};
  try {
    glyphs = source.extension() == ".psf" ? font::ReadPsf(source) : font::ReadGlyphSheet(source);
  } catch (const font::FormatError& e) {
    throw RefusedResource(std::string(entry.id) + ": " + e.what());
  }
  const std::vector<int> missing = font::MissingGlyphs(glyphs);
  if (!missing.empty()) {
    std::string codes;
    for (int code : missing) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %02Xh", code);
      codes += hex;
    }
    throw RefusedResource(std::string(entry.id) + ": " + source.filename().string() + " has empty glyphs for" + codes);
  }
  return {glyphs.begin(), glyphs.end()};
}

}  // namespace

bool HasSource(const fs::path& dir, const CatalogueEntry& entry) {
  for (const char* ext : {".bin", ".txt", ".png", ".mod", ".psf"})
    if (fs::exists(dir / Relative(entry, ext))) return true;
  return false;
}

uint32_t SlotBytes(const CatalogueEntry& entry) {
  return entry.kind == ResourceKind::kPicturePixels ? entry.length + kPaletteBytes : entry.length;
}

std::vector<uint8_t> LoadResource(const fs::path& dir, const CatalogueEntry& entry) {
  switch (entry.kind) {
    case ResourceKind::kTextScreen: return ExactBytes(FindSource(dir, entry, {".bin"}), entry);
    case ResourceKind::kArticle: {
      const fs::path source = FindSource(dir, entry, {".bin", ".txt"});
      return source.extension() == ".txt" ? LayOutArticleMarkup(source, entry) : ExactBytes(source, entry);
    }
    case ResourceKind::kPicturePixels: return LoadPicture(FindSource(dir, entry, {".png"}), entry);
    case ResourceKind::kModule: return LoadModule(FindSource(dir, entry, {".mod"}), entry);
    case ResourceKind::kFont: return LoadFont(FindSource(dir, entry, {".psf", ".png"}), entry);
    case ResourceKind::kPalette: break;
  }
  throw std::logic_error("a palette is loaded with its picture");
}

}  // namespace kirna::pack
