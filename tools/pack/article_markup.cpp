/*
 * Turns an article's markup text into the cells for its slot. The markup library lays the text out
 * to the entry's length, and a failed layout becomes one RefusedResource whose message carries the
 * id, the summary and each diagnostic.
 */
#include "pack/article_markup.h"

#include <string>

#include "markup/markup.h"
#include "pack/resource_sources.h"
#include "resfile/layout.h"

namespace kirna::pack {

std::vector<uint8_t> LayOutArticleMarkup(const std::filesystem::path& source, const CatalogueEntry& entry) {
  const std::vector<uint8_t> bytes = layout::ReadFile(source);
  const std::string text(bytes.begin(), bytes.end());
  const markup::LayoutResult result = markup::LayoutArticle(text, source.string(), entry.length);
  if (!result.ok()) {
    std::string message = std::string(entry.id) + ": " + result.Summary();
    for (const markup::Diagnostic& d : result.errors) message += "\n  " + d.ToString();
    throw RefusedResource(message);
  }
  return result.bytes;
}

}  // namespace kirna::pack
