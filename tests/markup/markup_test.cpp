// The article layouter: rows and colours of each block kind, wrapping, inline colours,
// fitting a slot, and where code page errors are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "markup/markup.h"

namespace kirna::markup {
namespace {

// One expected screen cell. The row counts from the block's first row and the column from the
// screen's left edge. The character is a code page byte, not UTF-8, and the attribute has the
// background in its high digit and the foreground in its low one: 0x1F is white on blue.
struct CellCheck {
  int row;
  int column;
  uint8_t ch;
  uint8_t attr;
};

// One source text with the rows it must make, closing blank row included, and the cells worth
// checking. An empty cell list checks the row count and the blank end alone.
struct BlockCase {
  const char* name;
  const char* source;
  int rows;
  std::vector<CellCheck> cells;
};

class BlockKinds : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockKinds, MakeTheirRowsAndColours) {
  const BlockCase& c = GetParam();
  const BlocksResult result = LayoutBlocks(c.source, "case.txt");
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
  // This has to stop the test on a mismatch, since the loop below indexes rows by the numbers in
  // the case.
  ASSERT_EQ(static_cast<int>(result.rows.size()), c.rows);
  for (const CellCheck& cell : c.cells) {
    SCOPED_TRACE("row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
    EXPECT_EQ(result.rows[cell.row].Char(cell.column), cell.ch);
    EXPECT_EQ(result.rows[cell.row].Attr(cell.column), cell.attr);
  }
  EXPECT_TRUE(result.rows.back().IsBlank()) << "every block ends in a blank row";
}

// Text fills columns 8 to 71, and a centred text starts at half of what is left over: "Bye" at (80
// - 3) / 2 = 38, the box title at 6 + (68 - 5) / 2 = 37. Neighbouring list items or @center lines
// form one block and share a single blank row, so two of them make 3 rows, not 4. In the last case
// the headline takes rows 0 to 2, the byline 3 and 4, and the text 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Markup, BlockKinds,
    ::testing::Values(
        // "Deepvault" is 9 wide: centred from column 35 on a full blue bar.
        BlockCase{"Headline", "# Deepvault", 3,
                  {{0, 0, ' ', 0x1F}, {0, 35, 'D', 0x1F}, {0, 43, 't', 0x1F}, {0, 79, ' ', 0x1F},
                   {1, 7, ' ', 0x07}, {1, 8, 0xCD, 0x09}, {1, 71, 0xCD, 0x09}, {1, 72, ' ', 0x07}}},
        BlockCase{"Byline", "@by Priya Holloway", 2, {{0, 8, 'P', 0x0B}, {0, 21, 'y', 0x0B}}},
        BlockCase{"Deck", "@deck Down we go.", 2, {{0, 8, 'D', 0x0E}}},
        BlockCase{"Subheading", "## Level one", 2,
                  {{0, 8, 0xFE, 0x0C}, {0, 9, ' ', 0x07}, {0, 10, 'L', 0x0F}}},
        BlockCase{"ParagraphJoinsLines", "One\ntwo.", 2, {{0, 8, 'O', 0x07}, {0, 11, ' ', 0x07}, {0, 12, 't', 0x07}}},
        BlockCase{"Quote", "> Wet.\n> Very.", 2,
                  {{0, 10, 0xB3, 0x03}, {0, 12, 'W', 0x0B}, {0, 17, 'V', 0x0B}}},
        BlockCase{"ListOfTwo", "- one\n- two", 3,
                  {{0, 10, 0xF9, 0x0E}, {0, 12, 'o', 0x07}, {1, 10, 0xF9, 0x0E}, {1, 12, 't', 0x07}}},
        BlockCase{"BoxWithTwoParagraphs", "@box Tip\nA.\n\nB.\n@end", 6,
                  {{0, 6, 0xC9, 0x0B}, {0, 7, 0xCD, 0x0B}, {0, 73, 0xBB, 0x0B},
                   // " Tip " is 5 wide, centred in the 68 cells of columns 6..73.
                   {0, 37, ' ', 0x0F}, {0, 38, 'T', 0x0F},
                   {1, 6, 0xBA, 0x0B}, {1, 9, 'A', 0x07}, {1, 73, 0xBA, 0x0B},
                   {2, 6, 0xBA, 0x0B}, {2, 9, ' ', 0x07}, {3, 9, 'B', 0x07},
                   {4, 6, 0xC8, 0x0B}, {4, 40, 0xCD, 0x0B}, {4, 73, 0xBC, 0x0B}}},
        BlockCase{"ScoreBox", "@score\nGraphics: 90%\nOverall: 87%\n@end", 5,
                  {{0, 20, 0xDA, 0x0B}, {0, 59, 0xBF, 0x0B}, {0, 36, 'V', 0x0F},
                   {1, 20, 0xB3, 0x0B}, {1, 23, 'G', 0x0F}, {1, 54, '9', 0x0E}, {1, 56, '%', 0x0E},
                   {1, 59, 0xB3, 0x0B}, {2, 23, 'O', 0x0F}, {2, 56, '%', 0x0A},
                   {3, 20, 0xC0, 0x0B}, {3, 59, 0xD9, 0x0B}}},
        BlockCase{"Rule", "@rule", 2, {{0, 7, ' ', 0x07}, {0, 8, 0xC4, 0x08}, {0, 71, 0xC4, 0x08}}},
        BlockCase{"CenterGroup", "@center Bye\n@center Now", 3, {{0, 38, 'B', 0x0F}, {1, 38, 'N', 0x0F}}},
        BlockCase{"SpaceTwo", "@space 2", 2, {}},
        BlockCase{"BlocksFollowEachOther", "# H\n@by Me\n\nText.", 7,
                  {{0, 39, 'H', 0x1F}, {3, 8, 'M', 0x0B}, {5, 8, 'T', 0x07}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns a row into a string in which the index is the screen column, so substr(8, 64) is the text
// measure. Bytes stay in the code page; comparing them with UTF-8 literals works for ASCII alone.
std::string RowText(const Row& row) {
  std::string text;
  for (int column = 0; column < kColumns; ++column) text += static_cast<char>(row.Char(column));
  return text;
}

TEST(MarkupWrap, FillsTheMeasureThenBreaks) {
  // 13 words of four letters and a space: 12 fit in 64 columns (59 cells), the 13th would
  // make 64 exactly, the 14th goes to the next line.
  std::string words;
  // The second letter runs from a to n, so the words differ and the test can tell which one
  // wrapped: the 14th is "wnxy".
  for (int i = 0; i < 14; ++i) words += (i ? " " : "") + std::string("w") + static_cast<char>('a' + i) + "xy";
  const BlocksResult result = LayoutBlocks(words, "wrap.txt");
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(RowText(result.rows[0]).substr(8, 64), words.substr(0, 64));
  EXPECT_EQ(RowText(result.rows[1]).substr(8, 4), "wnxy");
  // Columns 72 to 79 are the right margin and stay blank even beside a completely full row.
  EXPECT_EQ(RowText(result.rows[0]).substr(72), std::string(8, ' '));
}

// The long word does not start in the space left after "a" but on a row of its own, where it is
// cut at 64. The remaining 6 letters share the third row with "b", and the runs of three spaces
// shrink to one. With the closing blank row that makes 4.
TEST(MarkupWrap, BreaksAnOverlongWordHardAndCollapsesSpaces) {
  const std::string long_word(70, 'x');
  const BlocksResult result = LayoutBlocks("a   " + long_word + "   b", "wrap.txt");
  ASSERT_EQ(result.rows.size(), 4u);
  EXPECT_EQ(RowText(result.rows[0]).substr(8, 2), "a ");
  EXPECT_EQ(RowText(result.rows[1]).substr(8, 64), std::string(64, 'x'));
  EXPECT_EQ(RowText(result.rows[2]).substr(8, 8), "xxxxxx b");
}

// A list's text starts at column 12, which leaves 60 columns. The 59 letters, a space and "bb"
// need 62, so "bb" wraps to column 12 of the next row, and column 10, where the bullet would be,
// stays blank.
TEST(MarkupWrap, ListContinuationLinesIndentUnderTheText) {
  const BlocksResult result = LayoutBlocks("- " + std::string(59, 'a') + " bb", "list.txt");
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[1].Char(10), ' ');
  EXPECT_EQ(result.rows[1].Char(12), 'b');
}

TEST(MarkupSpans, ColourWordsAndKeepEscapes) {
  const BlocksResult result = LayoutBlocks("a *b c* _d_ {c:1E}e{/c} \\*f\\_", "spans.txt");
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
  const Row& row = result.rows[0];
  EXPECT_EQ(RowText(row).substr(8, 15), "a b c d e *f_  ");
  // One attribute for each of the 13 visible characters from column 8. The markers take no cell,
  // and the space between b and c has the span's colour because it lies inside it. The escaped
  // star and underscore print in the plain colour.
  const std::vector<uint8_t> attrs = {0x07, 0x07, 0x0F, 0x0F, 0x0F, 0x07, 0x0E, 0x07, 0x1E, 0x07, 0x07, 0x07, 0x07};
  for (size_t i = 0; i < attrs.size(); ++i) EXPECT_EQ(row.Attr(8 + static_cast<int>(i)), attrs[i]) << i;
}

// Closing a span brings back the colour around it, not the default 0x07: after z the second y is
// 0x0F again, and the last x has the quote's 0x0B.
TEST(MarkupSpans, NestInsideTheBlockColour) {
  const BlocksResult result = LayoutBlocks("> x *y _z_ y* x", "nest.txt");
  const Row& row = result.rows[0];
  EXPECT_EQ(row.Attr(12), 0x0B);  // quote colour
  EXPECT_EQ(row.Attr(14), 0x0F);
  EXPECT_EQ(row.Attr(16), 0x0E);
  EXPECT_EQ(row.Attr(18), 0x0F);
  EXPECT_EQ(row.Attr(20), 0x0B);
}

// A faulty source with the place of its first error, line and column both counted from 1, and a
// piece of text that the message must contain.
struct BadSource {
  const char* name;
  const char* source;
  int line;
  int column;
  const char* message_part;
};

class MarkupErrors : public ::testing::TestWithParam<BadSource> {};

// Looks at the first error alone, so a source may cause further ones without failing here. The
// check for an empty list must come first, as front() on it is undefined.
TEST_P(MarkupErrors, NameTheirPlace) {
  const BadSource& c = GetParam();
  const BlocksResult result = LayoutBlocks(c.source, "bad.txt");
  ASSERT_FALSE(result.errors.empty());
  const Diagnostic& first = result.errors.front();
  EXPECT_EQ(first.file, "bad.txt");
  EXPECT_EQ(first.line, c.line);
  EXPECT_EQ(first.column, c.column);
  EXPECT_NE(first.message.find(c.message_part), std::string::npos) << first.message;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupErrors,
    ::testing::Values(
        // Columns count characters: the accented letter is one column though two bytes.
        BadSource{"EmDashAfterAccent", "# Hi\n\nCaf\xC3\xA9 \xE2\x80\x94 ok", 3, 6, "U+2014"},
        BadSource{"CurlyQuoteInBox", "@box T\nline\n  he said \xE2\x80\x9Chi\n@end", 3, 11, "U+201C"},
        BadSource{"EuroSignInHeadline", "# 5 \xE2\x82\xAC", 1, 5, "U+20AC"},
        BadSource{"Tab", "a\tb", 1, 2, "tab"},
        BadSource{"MalformedUtf8", "ab\xFF", 1, 3, "UTF-8"},
        BadSource{"UnclosedStar", "one *two", 1, 5, "never closed"},
        BadSource{"BlinkingColour", "{c:8F}x{/c}", 1, 1, "bit 7"},
        BadSource{"LongHeadline", "# 0123456789012345678901234567890123456789012345678901234567890", 1, 3, "at most 60"},
        BadSource{"BoxWithoutEnd", "text\n\n@box T\nx", 3, 1, "without @end"},
        BadSource{"UnknownDirective", "@bye now", 1, 1, "unknown directive"},
        BadSource{"SpaceOfThree", "@space 3", 1, 1, "1 or 2"},
        BadSource{"ScoreLineWithoutColon", "@score\nGraphics 90\n@end", 2, 1, "Label: value"}),
    [](const auto& info) { return std::string(info.param.name); });

// An article of `body_rows` rows: a headline (3 rows) and one-line paragraphs (2 rows each),
// plus a single @space row when the count is even.
std::string ArticleOfRows(int body_rows) {
  std::string source = "# Headline\n";
  // The headline's bar, its rule and the blank row after it.
  int rows = 3;
  if (body_rows % 2 == 0) {
    source += "\n@space 1\n";
    ++rows;
  }
  // Adds 2 rows at a time, so it meets the target exactly once the parity is right: 82 is 3 + 1 +
  // 39 * 2. A target below 3 is overshot by the headline itself.
  while (rows < body_rows) {
    source += "\nLine " + std::to_string(rows) + ".\n";
    rows += 2;
  }
  return source;
}

// The rows an article makes, the whole rows its slot holds, and whether that combination must be
// accepted.
struct SlotCase {
  int rows_made;
  int slot_rows;
  bool accepted;
};

class SlotFit : public ::testing::TestWithParam<SlotCase> {};

// Row counts are reported for refused articles too, but the bytes are there only on acceptance and
// then always have the slot's full size. A row is 80 cells of a character and an attribute, 160
// bytes.
TEST_P(SlotFit, AcceptsExactOrUpToTwoShort) {
  const SlotCase& c = GetParam();
  const LayoutResult result = LayoutArticle(ArticleOfRows(c.rows_made), "TXT_T.txt", c.slot_rows * 160);
  EXPECT_EQ(result.rows_made, c.rows_made);
  EXPECT_EQ(result.slot_rows, c.slot_rows);
  EXPECT_EQ(result.ok(), c.accepted) << (result.ok() ? "" : result.errors.front().ToString());
  if (c.accepted) {
    // Must stop the test if the size is wrong, because the next checks index from the end.
    ASSERT_EQ(result.bytes.size(), static_cast<size_t>(c.slot_rows * 160));
    // The padding rows are blank text cells.
    EXPECT_EQ(result.bytes[result.bytes.size() - 2], ' ');
    EXPECT_EQ(result.bytes.back(), 0x07);
  } else {
    EXPECT_TRUE(result.bytes.empty());
  }
}

// Covers both edges of the allowed range for 83 rows: 81 is two short and passes, 80 is three
// short and fails, and 84 fails by a single row.
INSTANTIATE_TEST_SUITE_P(Markup, SlotFit,
                         ::testing::Values(SlotCase{83, 83, true}, SlotCase{82, 83, true}, SlotCase{81, 83, true},
                                           SlotCase{80, 83, false}, SlotCase{84, 83, false},
                                           SlotCase{59, 59, true}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique in the suite, so both counts go in: "81RowsIn83".
                           return std::to_string(info.param.rows_made) + "RowsIn" + std::to_string(info.param.slot_rows);
                         });

// The id is the file name without folder and extension.
TEST(SlotFit, SummaryNamesTheIdAndBothCounts) {
  const LayoutResult result = LayoutArticle(ArticleOfRows(72), "content/articles/TXT_MAIN_6.txt", 72 * 160);
  EXPECT_EQ(result.Summary(), "TXT_MAIN_6: 72 rows made, slot holds 72");
}

TEST(SlotFit, MarginCountsRowsToSpareOrOver) {
  struct Case {
    int rows_made, slot_rows;
    const char* margin;
  };
  // The margin is worded for refused articles as well, and one row takes the singular on either
  // side: 82 in 83 is "1 row to spare", 84 in 83 "1 row over".
  for (const Case& c : {Case{83, 83, "0 rows to spare"}, Case{81, 83, "2 rows to spare"},
                        Case{82, 83, "1 row to spare"}, Case{84, 83, "1 row over"}, Case{86, 83, "3 rows over"}}) {
    const LayoutResult result = LayoutArticle(ArticleOfRows(c.rows_made), "TXT_T.txt", c.slot_rows * 160);
    EXPECT_EQ(result.Margin(), c.margin) << result.Summary();
  }
}

// Thirteen four-letter words fill the 64-column measure exactly, so `words` of them wrap
// to rows of 13 with the rest on the last row.
std::string Words(int words) {
  std::string text;
  // The space goes before each word but the first, so n words take 5 * n - 1 characters: 13 make
  // 64, and 14 would need 69.
  for (int i = 0; i < words; ++i) text += (i ? " " : "") + std::string("word");
  return text;
}

// How many rows too many the article has, and the advice expected for that. Each entry of cuts is
// the note's line number, a colon and its message.
struct OverCase {
  const char* name;
  int rows_over;
  std::vector<std::string> cuts;  // the notes after the refusal, in source order
};

class TooManyRows : public ::testing::TestWithParam<OverCase> {};

TEST_P(TooManyRows, SaysWhichParagraphToShortenAndByHowMuch) {
  // Line 3: a paragraph whose last row holds 5 words; line 5: one whose last row holds 1;
  // line 7: a one-row paragraph, which is never offered (cutting it would remove it); a
  // list whose last item wraps to a second row of 3 words (12 fit the list's measure of 60).
  std::string source = "# Headline\n\n" + Words(18) + "\n\n" + Words(14) + "\n\nShort one.\n\n- item\n- " +
                       Words(15) + "\n";
  // The headline, the 18 words on two rows, the 14 words on two rows, the short paragraph, and the
  // list with rows of 1 and 2, each block with its blank row: 15 in all.
  int rows = 3 + 3 + 3 + 2 + 4;
  // Fills up to 60 with @space rows, which have no text to shorten and so add no candidates to the
  // advice.
  while (rows < 60) {
    source += "\n@space 1\n";
    ++rows;
  }
  // The article stays at 60 rows and the slot shrinks instead, so the line numbers and word counts
  // are the same in all cases.
  const LayoutResult result = LayoutArticle(source, "TXT_T.txt", (60 - GetParam().rows_over) * 160);
  ASSERT_FALSE(result.ok());
  ASSERT_GE(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].message.find("60 rows made, slot holds " + std::to_string(60 - GetParam().rows_over)),
            std::string::npos)
      << result.errors[0].message;
  std::vector<std::string> cuts;
  // Starts at 1 because the first error is the refusal itself, checked above.
  for (size_t i = 1; i < result.errors.size(); ++i) {
    cuts.push_back(std::to_string(result.errors[i].line) + ": " + result.errors[i].message);
  }
  EXPECT_EQ(cuts, GetParam().cuts);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, TooManyRows,
    ::testing::Values(
        OverCase{"OneRow", 1, {"5: shorten the paragraph at line 5 (\"word word word word word...\") by about 1 word (5 characters)"}},
        OverCase{"TwoRows", 2,
                 {"5: shorten the paragraph at line 5 (\"word word word word word...\") by about 1 word (5 characters)",
                  "10: shorten the list item at line 10 (\"word word word word word...\") by about 3 words (15 characters)"}},
        // The cheapest rows first: 1, 3 and 5 words; the fourth is the list's long item whole,
        // still cheaper than the paragraphs' first rows, which are never offered.
        OverCase{"MoreThanTheTextGives", 4,
                 {"3: shorten the paragraph at line 3 (\"word word word word word...\") by about 5 words (25 characters)",
                  "5: shorten the paragraph at line 5 (\"word word word word word...\") by about 1 word (5 characters)",
                  "10: shorten the list item at line 10 (\"word word word word word...\") by about 15 words (75 characters, 2 rows)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The slot of 2 rows is just what the paragraph and its blank row need, so the size cannot be the
// reason for the refusal.
TEST(SlotFit, RefusesAnArticleWithoutHeadline) {
  const LayoutResult result = LayoutArticle("Text.\n", "TXT_T.txt", 2 * 160);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.errors.front().message.find("Headline"), std::string::npos);
}

// The closing credits' slot of 17,080 bytes: 106 rows and 60 cells of a 107th.
constexpr uint32_t kClosingBytes = 17080;

TEST(PartRowSlot, LaysOut107RowsAndCutsTheLastTo60Cells) {
  // 104 rows, then a centred 60-cell line and its blank row: 106 rows, padded to 107.
  const std::string source = ArticleOfRows(104) + "\n@center " + std::string(60, 'x') + "\n";
  const LayoutResult result = LayoutArticle(source, "TXT_CLOSING.txt", kClosingBytes);
  ASSERT_TRUE(result.ok()) << result.errors.front().ToString();
  EXPECT_EQ(result.rows_made, 106);
  // 17,080 / 160 is 106.75, and the part row counts as a whole one, so the article has one row to
  // spare.
  EXPECT_EQ(result.slot_rows, 107);
  ASSERT_EQ(result.bytes.size(), kClosingBytes);
  // The line of 60 is centred from column 10 to 69, on the row with index 104. Two bytes a cell,
  // hence the doubling.
  EXPECT_EQ(result.bytes[104 * 160 + 10 * 2], 'x');
  EXPECT_EQ(result.bytes[104 * 160 + 69 * 2], 'x');
  EXPECT_EQ(result.bytes[104 * 160 + 70 * 2], ' ');
  EXPECT_EQ(result.bytes[kClosingBytes - 2], ' ');  // cell 59 of the part row
}

// The part row raises the limit to 107 but not beyond: 108 is one over.
TEST(PartRowSlot, RefusesMoreThan107Rows) {
  const LayoutResult result = LayoutArticle(ArticleOfRows(108), "TXT_CLOSING.txt", kClosingBytes);
  EXPECT_EQ(result.rows_made, 108);
  EXPECT_FALSE(result.ok());
}

TEST(Preview, ShowsTheGlyphsAsUtf8) {
  const BlocksResult result = LayoutBlocks("@box T\nCaf\xC3\xA9\n@end", "p.txt");
  std::vector<uint8_t> cells;
  // The preview takes one flat run of cells, so the rows' bytes are joined in order.
  for (const Row& row : result.rows) cells.insert(cells.end(), row.bytes.begin(), row.bytes.end());
  const std::string preview = PreviewUtf8(cells);
  // The box corner and edge are single bytes in the cells and three bytes each in UTF-8. The
  // accented letter makes the full trip from UTF-8 to the code page and back.
  EXPECT_NE(preview.find("\xE2\x95\x94\xE2\x95\x90"), std::string::npos);  // "╔═"
  EXPECT_NE(preview.find("Caf\xC3\xA9"), std::string::npos);
  EXPECT_EQ(std::count(preview.begin(), preview.end(), '\n'), static_cast<long>(result.rows.size()));
}

// The issue's own articles written for this folder fill their slots exactly.
struct ArticleSlot {
  const char* id;
  uint32_t slot_bytes;
};

// Takes the real article files from KIRNA_ARTICLE_DIR, so an edit there that no longer fits its
// slot fails here.
class DemoArticles : public ::testing::TestWithParam<ArticleSlot> {};

TEST_P(DemoArticles, FillTheirSlots) {
  const ArticleSlot& c = GetParam();
  const std::string path = std::string(KIRNA_ARTICLE_DIR) + "/" + c.id + ".txt";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const LayoutResult result = LayoutArticle(source, path, c.slot_bytes);
  for (const Diagnostic& e : result.errors) ADD_FAILURE() << e.ToString();
  // A refused article has no bytes and fails here. Padding counts towards the size, so one or two
  // rows to spare also pass.
  EXPECT_EQ(result.bytes.size(), c.slot_bytes);
}

// The slots are 83 rows, 72 rows, and 106 rows with a part row of 60 cells.
INSTANTIATE_TEST_SUITE_P(Demo, DemoArticles,
                         ::testing::Values(ArticleSlot{"TXT_INTRO", 13280}, ArticleSlot{"TXT_MAIN_6", 11520},
                                           ArticleSlot{"TXT_CLOSING", 17080}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace kirna::markup
