// One resource's bytes from its source in a content folder:
//   screens/ID.bin   4,000 raw bytes          articles/ID.bin  raw cells, or ID.txt markup
//   pictures/ID.png  indexed 640x480 PNG      songs/ID.mod     the module, exactly the slot
//   fonts/ID.psf     PSF1/PSF2 8x16, or fonts/ID.png glyph sheet
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "resources/catalogue.h"

namespace kirna::pack {

// A source that is missing, ambiguous or does not fit its slot; what() starts with the id.
class RefusedResource : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes the resource occupies in the file; a picture's slot includes its palette.
// True when `dir` holds a source file of any accepted kind for `entry`.
bool HasSource(const std::filesystem::path& dir, const CatalogueEntry& entry);

uint32_t SlotBytes(const CatalogueEntry& entry);

// The bytes for `entry`'s slot (a picture's pixels followed by its palette). `entry` must
// not be a palette entry. Throws RefusedResource.
std::vector<uint8_t> LoadResource(const std::filesystem::path& content_dir, const CatalogueEntry& entry);

}  // namespace kirna::pack
