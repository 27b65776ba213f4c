/*
 * Looks resources up by id in a linear scan that compares the text, not the pointer, and returns
 * pointers into the static table, so nothing is to be freed.
 */
#include "resources/catalogue.h"

namespace kirna {

const CatalogueEntry* FindResource(std::string_view id, ResourceKind kind) {
  for (const CatalogueEntry& e : ResourceCatalogue)
    if (e.kind == kind && id == e.id) return &e;
  return nullptr;
}

const CatalogueEntry* FindResource(std::string_view id) {
  for (const CatalogueEntry& e : ResourceCatalogue)
    if (e.kind != ResourceKind::kPalette && id == e.id) return &e;
  return nullptr;
}

const char* KindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kPicturePixels: return "picture";
    case ResourceKind::kPalette: return "palette";
    case ResourceKind::kModule: return "module";
    case ResourceKind::kArticle: return "article";
    case ResourceKind::kTextScreen: return "text screen";
    case ResourceKind::kFont: return "font";
  }
  // Reached only by a value outside the six enumerators.
  return "?";
}

}  // namespace kirna
