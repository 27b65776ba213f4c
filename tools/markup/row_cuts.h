// Where to cut words when an article makes more rows than its slot holds: the running-text
// blocks whose last rows carry the fewest words, and roughly how many words win each row.
#pragma once

#include <string>
#include <vector>

#include "markup/blocks.h"
#include "markup/markup.h"

namespace kirna::markup {

// The rows one block made: [first_row, end_row) of the article, its trailing blank included.
struct BlockRows {
  const Block* block = nullptr;
  int first_row = 0;
  int end_row = 0;
};

struct RowCut {
  int line = 0;           // where the text to shorten starts (a list's last item)
  std::string what;       // "paragraph", "list item", "quote" or "deck"
  std::string opening;    // its first few words, to find it by eye
  int rows = 0;           // rows this cut wins back
  int words = 0;          // about this many words to cut
  int characters = 0;     // or this many characters, spaces included
};

// Cuts that win back `rows_over` rows at the smallest count of words, taking each block's
// rows from its end and never a block's only text row. A wrapped row is won back by cutting
// roughly the words its last row holds, since the text rewraps. Fewer rows are won when the
// article has too little running text.
std::vector<RowCut> SuggestRowCuts(const std::vector<BlockRows>& blocks, const std::vector<Row>& rows,
                                   int rows_over);

// "shorten the paragraph at line 42 ("The boathouse sits...") by about 4 words (23 characters)"
std::string DescribeCut(const RowCut& cut);

}  // namespace kirna::markup
