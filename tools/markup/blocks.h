// The block structure of an article source: which lines form which block.
#pragma once

#include <string>
#include <vector>

#include "markup/cp437.h"
#include "markup/markup.h"

namespace kirna::markup {

enum class BlockKind {
  kHeadline,    // # Headline
  kByline,      // @by Text
  kDeck,        // @deck Text
  kSubheading,  // ## Subheading
  kParagraph,   // plain lines
  kQuote,       // > text
  kList,        // - item
  kBox,         // @box Title ... @end
  kScore,       // @score ... @end
  kRule,        // @rule
  kCenter,      // @center Text
  kSpace,       // @space N
};

using SourceText = std::vector<SourceChar>;

struct Block {
  BlockKind kind = BlockKind::kParagraph;
  int line = 0;  // where the block starts, for messages about the block as a whole
  int column = 1;
  // The running text of a headline, by-line, deck, subheading, paragraph or quote, and a
  // box's title.
  SourceText text;
  // List items, a box's paragraphs, the lines of a centred group, a score box's lines.
  std::vector<SourceText> parts;
  int space_rows = 0;
};

// Splits decoded lines into blocks. Besides blank lines, every directive or marker line
// ends the block before it, except that consecutive "- " lines form one list, consecutive
// "> " lines one quote and consecutive "@center" lines one centred group; a plain line
// continues the paragraph, deck, quote, list item or centred line above it.
std::vector<Block> ParseBlocks(const std::vector<SourceLine>& lines, const std::string& file,
                               std::vector<Diagnostic>& errors);

}  // namespace kirna::markup
