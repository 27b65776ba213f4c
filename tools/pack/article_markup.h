// Articles written in the article markup (articles/ID.txt) are laid out into cells by the
// markup library (kirna::markup::LayoutArticle). Until that library is linked in here, this
// hook refuses .txt articles so that a content folder never packs half-converted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "resources/catalogue.h"

namespace kirna::pack {

// The cells of `entry`'s article laid out from the markup file at `source`, exactly the
// slot's length; throws RefusedResource.
std::vector<uint8_t> LayOutArticleMarkup(const std::filesystem::path& source, const CatalogueEntry& entry);

}  // namespace kirna::pack
