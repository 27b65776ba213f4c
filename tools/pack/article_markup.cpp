#include "pack/article_markup.h"

#include "pack/resource_sources.h"

namespace kirna::pack {

std::vector<uint8_t> LayOutArticleMarkup(const std::filesystem::path& source, const CatalogueEntry& entry) {
  // INTEGRATION HOOK: call kirna::markup::LayoutArticle(...) on `source` here and return its
  // cells (the slot's length exactly).
  throw RefusedResource(std::string(entry.id) + ": " + source.filename().string() +
                        " is article markup, which this kirna-pack cannot lay out yet; supply articles/" +
                        entry.id + ".bin");
}

}  // namespace kirna::pack
