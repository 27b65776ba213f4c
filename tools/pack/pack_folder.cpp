/*
 * Builds the file image in memory: a header block extended with zeros to full size, then each
 * resource copied to its catalogue offset. Refusals are collected instead of ending the loop, so
 * the caller must check them before using the image.
 */
#include "pack/pack_folder.h"

#include <algorithm>

#include "resources/catalogue.h"
#include "pack/resource_sources.h"
#include "resfile/layout.h"

namespace kirna::pack {

PackOutcome PackFolder(const std::filesystem::path& content_dir, const std::vector<uint8_t>* base) {
  PackOutcome outcome;
  outcome.file = layout::HeaderBlock("packed from a content folder");
  outcome.file.resize(kResourceFileSize, 0);
  for (const CatalogueEntry& entry : ResourceCatalogue) {
    if (entry.kind == ResourceKind::kPalette) continue;
    // The base fills in only for an absent source; one that exists but is refused stays a refusal.
    if (base && !HasSource(content_dir, entry)) {
      const uint32_t n = SlotBytes(entry);
      std::copy(base->begin() + entry.offset, base->begin() + entry.offset + n, outcome.file.begin() + entry.offset);
      outcome.from_base.push_back(entry.id);
      continue;
    }
    try {
      const std::vector<uint8_t> bytes = LoadResource(content_dir, entry);
      std::copy(bytes.begin(), bytes.end(), outcome.file.begin() + entry.offset);
    } catch (const RefusedResource& e) {
      // This message already starts with the id; the handler below has to add it.
      outcome.refusals.push_back(e.what());
    } catch (const std::runtime_error& e) {  // unreadable files
      outcome.refusals.push_back(std::string(entry.id) + ": " + e.what());
    }
  }
  return outcome;
}

}  // namespace kirna::pack
