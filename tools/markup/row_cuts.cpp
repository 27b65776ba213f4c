#include "markup/row_cuts.h"
#include "platform/cp437.h"

#include <algorithm>

namespace kirna::markup {
namespace {

constexpr size_t kOpeningWords = 5;

// The column where a block's running text begins (list bullets and quote bars stand left).
int TextColumn(BlockKind kind) { return kind == BlockKind::kQuote || kind == BlockKind::kList ? 12 : 8; }

const char* KindWord(BlockKind kind) {
  switch (kind) {
    case BlockKind::kDeck: return "deck";
    case BlockKind::kQuote: return "quote";
    case BlockKind::kList: return "list item";
    default: return "paragraph";
  }
}

bool Cuttable(BlockKind kind) {
  return kind == BlockKind::kParagraph || kind == BlockKind::kDeck || kind == BlockKind::kQuote ||
         kind == BlockKind::kList;
}

// The characters a row's text takes, with the space that joined it to the row before.
int CharactersInRow(const Row& row, int from_column) {
  int last = kColumns - 1;
  while (last >= from_column && row.Char(last) == ' ') --last;
  return last < from_column ? 0 : last - from_column + 2;
}

int WordsInRow(const Row& row, int from_column) {
  int words = 0;
  bool in_word = false;
  for (int column = from_column; column < kColumns; ++column) {
    const bool space = row.Char(column) == ' ';
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

// A list gives its rows from the end, so the text to shorten is its last item.
const SourceText& TextToShorten(const Block& block) {
  return block.kind == BlockKind::kList && !block.parts.empty() ? block.parts.back() : block.text;
}

int LineToShorten(const Block& block) {
  const SourceText& text = TextToShorten(block);
  return text.empty() ? block.line : text.front().line;
}

std::string Opening(const Block& block) {
  const SourceText& text = TextToShorten(block);
  std::string out;
  size_t words = 0;
  for (const SourceChar& c : text) {
    if (c.code_point == ' ' && ++words == kOpeningWords) return out + "...";
    platform::AppendUtf8(out, c.code_point);
  }
  return out;
}

}  // namespace

std::vector<RowCut> SuggestRowCuts(const std::vector<BlockRows>& blocks, const std::vector<Row>& rows,
                                   int rows_over) {
  // Per block, the text rows still to give (from the end) and the words taken so far.
  struct Candidate {
    const BlockRows* at;
    int next_row;  // the next row this block would give up, counting down
    RowCut cut;
  };
  std::vector<Candidate> candidates;
  for (const BlockRows& b : blocks) {
    if (!Cuttable(b.block->kind) || b.end_row - b.first_row < 3) continue;  // two text rows at least
    candidates.push_back({&b, b.end_row - 2, {LineToShorten(*b.block), KindWord(b.block->kind), Opening(*b.block), 0, 0}});
  }
  for (int won = 0; won < rows_over; ++won) {
    Candidate* cheapest = nullptr;
    int cheapest_words = 0;
    for (Candidate& c : candidates) {
      if (c.next_row <= c.at->first_row) continue;  // keep the block's first row
      const int words = WordsInRow(rows[static_cast<size_t>(c.next_row)], TextColumn(c.at->block->kind));
      if (!cheapest || words < cheapest_words) {
        cheapest = &c;
        cheapest_words = words;
      }
    }
    if (!cheapest) break;
    cheapest->cut.rows += 1;
    cheapest->cut.words += cheapest_words;
    cheapest->cut.characters +=
        CharactersInRow(rows[static_cast<size_t>(cheapest->next_row)], TextColumn(cheapest->at->block->kind));
    cheapest->next_row -= 1;
  }
  std::vector<RowCut> cuts;
  for (const Candidate& c : candidates) {
    if (c.cut.rows > 0) cuts.push_back(c.cut);
  }
  return cuts;
}

std::string DescribeCut(const RowCut& cut) {
  return "shorten the " + cut.what + " at line " + std::to_string(cut.line) + " (\"" + cut.opening + "\") by about " +
         std::to_string(cut.words) + (cut.words == 1 ? " word" : " words") + " (" + std::to_string(cut.characters) +
         " characters" + (cut.rows > 1 ? ", " + std::to_string(cut.rows) + " rows)" : ")");
}

}  // namespace kirna::markup
