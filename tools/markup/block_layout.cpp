/*
 * Draws one parsed block as rows of character cells, each cell holding a byte and an attribute.
 * Draw picks a method by block kind. Text that must stay on one row goes through SingleLine, which
 * reports and cuts what is too long, while running text goes through WrappedLines, which styles,
 * wraps and places it. Box and Score frame their contents with TitledBorder. Rows and errors are
 * appended to the caller's vectors, so call order is display order, and a text problem is recorded
 * while drawing goes on.
 */
#include "markup/block_layout.h"

#include <functional>
#include <string>

#include "markup/styled_text.h"

namespace kirna::markup {
namespace {

// The body text column and measure, and the other blocks' geometry (columns 0-based).
constexpr int kBodyColumn = 8;
// Body text fills columns 8 to 71; the headline rule and the plain rule span the same columns.
constexpr int kBodyMeasure = 64;
constexpr int kHeadlineMax = 60;
constexpr int kQuoteBarColumn = 10;
constexpr int kQuoteColumn = 12;
constexpr int kQuoteMeasure = 56;
constexpr int kBulletColumn = 10;
constexpr int kListColumn = 12;
// 12 + 60 - 1 = 71, so list text ends at the same right edge as body text. Change the two measures
// together.
constexpr int kListMeasure = 60;
constexpr int kBoxLeft = 6;
constexpr int kBoxRight = 73;
constexpr int kBoxColumn = 9;
// Text covers columns 9 to 70, which leaves two empty cells inside each border (7 and 8, 71 and
// 72).
constexpr int kBoxMeasure = 62;
constexpr int kScoreLeft = 20;
constexpr int kScoreRight = 59;
constexpr int kScoreLabelColumn = 23;
constexpr int kScoreValueEnd = 56;  // last column of the right-aligned value

// Attributes.
constexpr uint8_t kHeadlineAttr = 0x1F;
constexpr uint8_t kHeadlineRuleAttr = 0x09;
constexpr uint8_t kBylineAttr = 0x0B;
constexpr uint8_t kDeckAttr = 0x0E;
constexpr uint8_t kSubheadMarkAttr = 0x0C;
constexpr uint8_t kSubheadAttr = 0x0F;
constexpr uint8_t kBodyAttr = 0x07;
constexpr uint8_t kQuoteBarAttr = 0x03;
constexpr uint8_t kQuoteAttr = 0x0B;
constexpr uint8_t kBulletAttr = 0x0E;
constexpr uint8_t kBorderAttr = 0x0B;
constexpr uint8_t kTitleAttr = 0x0F;
constexpr uint8_t kScoreValueAttr = 0x0E;
constexpr uint8_t kScoreOverallAttr = 0x0A;
constexpr uint8_t kRuleAttr = 0x08;
constexpr uint8_t kCenterAttr = 0x0F;

// Code page 437 bytes.
constexpr uint8_t kDoubleHorizontal = 0xCD;
constexpr uint8_t kDoubleVertical = 0xBA;
constexpr uint8_t kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB;
constexpr uint8_t kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC;
constexpr uint8_t kSingleHorizontal = 0xC4;
constexpr uint8_t kSingleVertical = 0xB3;
constexpr uint8_t kSingleTopLeft = 0xDA, kSingleTopRight = 0xBF;
constexpr uint8_t kSingleBottomLeft = 0xC0, kSingleBottomRight = 0xD9;
constexpr uint8_t kSmallSquare = 0xFE;
constexpr uint8_t kBullet = 0xF9;

// Holds references only, so the file name and both vectors must outlive it. LayoutBlock makes one
// for a single Draw call.
class Drawer {
 public:
  Drawer(const std::string& file, std::vector<Row>& rows, std::vector<Diagnostic>& errors)
      : file_(file), rows_(rows), errors_(errors) {}

  void Draw(const Block& block) {
    switch (block.kind) {
      case BlockKind::kHeadline: return Headline(block);
      case BlockKind::kByline: return Byline(block);
      case BlockKind::kDeck: return Running(block.text, kDeckAttr, kBodyColumn, kBodyMeasure);
      case BlockKind::kSubheading: return Subheading(block);
      case BlockKind::kParagraph: return Running(block.text, kBodyAttr, kBodyColumn, kBodyMeasure);
      case BlockKind::kQuote: return Quote(block);
      case BlockKind::kList: return List(block);
      case BlockKind::kBox: return Box(block);
      case BlockKind::kScore: return Score(block);
      case BlockKind::kRule: return Rule();
      case BlockKind::kCenter: return Center(block);
      case BlockKind::kSpace:
        // These rows add to the blank row that every other kind appends after itself: a paragraph
        // followed by a space block of 2 leaves three.
        for (int i = 0; i < block.space_rows; ++i) rows_.emplace_back();
        return;
    }
  }

 private:
  // Points at the first character of the offending text, or at the block itself when the text is
  // empty and has no position to give.
  void Error(const Block& block, const SourceText& text, std::string message) {
    const int line = text.empty() ? block.line : text.front().line;
    const int column = text.empty() ? block.column : text.front().column;
    errors_.push_back({file_, line, column, std::move(message)});
  }

  // Cells outside the row are skipped but still advance the column, so text that overhangs an edge
  // is clipped and not shifted.
  static void PutText(Row& row, int column, const StyledText& text) {
    for (const StyledChar& c : text) {
      if (column >= 0 && column < kColumns) row.Put(column, c.byte, c.attr);
      ++column;
    }
  }

  // Both ends are inclusive. Unlike PutText, nothing is clipped here, so callers pass columns that
  // lie inside the row.
  static void PutRun(Row& row, int first, int last, uint8_t ch, uint8_t attr) {
    for (int column = first; column <= last; ++column) row.Put(column, ch, attr);
  }

  // Text of one row that may not wrap: longer than `limit` is an error.
  StyledText SingleLine(const Block& block, const SourceText& text, uint8_t attr, int limit, const char* what) {
    StyledText styled = EncodePlain(text, attr, file_, errors_);
    // The length is measured on the encoded cells, not on the source characters, because cells are
    // what take up room in the row.
    if (static_cast<int>(styled.size()) > limit) {
      Error(block, text, std::string(what) + " is " + std::to_string(styled.size()) + " characters, at most " +
                             std::to_string(limit) + " fit");
      // Cutting after the error keeps the callers' placement sums valid, as they rely on the text
      // fitting its limit.
      styled.resize(static_cast<size_t>(limit));
    }
    return styled;
  }

  void Headline(const Block& block) {
    const StyledText text = SingleLine(block, block.text, kHeadlineAttr, kHeadlineMax, "headline");
    Row bar;
    // The whole bar is filled first because PutText changes only the cells under the text; the
    // rest must already carry the headline attribute.
    PutRun(bar, 0, kColumns - 1, ' ', kHeadlineAttr);
    PutText(bar, (kColumns - static_cast<int>(text.size())) / 2, text);
    rows_.push_back(bar);
    Row rule;
    PutRun(rule, kBodyColumn, kBodyColumn + kBodyMeasure - 1, kDoubleHorizontal, kHeadlineRuleAttr);
    rows_.push_back(rule);
    rows_.emplace_back();
  }

  void Byline(const Block& block) {
    Row row;
    PutText(row, kBodyColumn, SingleLine(block, block.text, kBylineAttr, kBodyMeasure, "by-line"));
    rows_.push_back(row);
    rows_.emplace_back();
  }

  void Subheading(const Block& block) {
    Row row;
    row.Put(kBodyColumn, kSmallSquare, kSubheadMarkAttr);
    // The text starts two columns after the mark, so its limit is two less than the body measure
    // and it still ends by column 71.
    PutText(row, kBodyColumn + 2, SingleLine(block, block.text, kSubheadAttr, kBodyMeasure - 2, "subheading"));
    rows_.push_back(row);
    rows_.emplace_back();
  }

  // Wrapped lines, each placed at `column`, with `prefix` drawn on every line if given.
  void WrappedLines(const SourceText& text, uint8_t attr, int column, int measure,
                    const std::function<void(Row&, bool first)>& decorate) {
    // Spans are resolved over the whole text before wrapping. Every cell then carries its own
    // attribute, and a styled stretch can run across a line break.
    const StyledText styled = ParseSpans(text, attr, file_, errors_);
    bool first = true;
    for (const StyledText& line : Wrap(styled, measure)) {
      Row row;
      // Decoration goes in before the text, so the text would win if the two ever shared a cell.
      if (decorate) decorate(row, first);
      PutText(row, column, line);
      rows_.push_back(row);
      first = false;
    }
  }

  void Running(const SourceText& text, uint8_t attr, int column, int measure) {
    WrappedLines(text, attr, column, measure, nullptr);
    rows_.emplace_back();
  }

  void Quote(const Block& block) {
    WrappedLines(block.text, kQuoteAttr, kQuoteColumn, kQuoteMeasure,
                 [](Row& row, bool) { row.Put(kQuoteBarColumn, kSingleVertical, kQuoteBarAttr); });
    rows_.emplace_back();
  }

  void List(const Block& block) {
    for (const SourceText& item : block.parts) {
      WrappedLines(item, kBodyAttr, kListColumn, kListMeasure, [](Row& row, bool first) {
        // Only an item's first row gets the bullet; its wrapped rows keep the same text column and
        // so hang under the first. Items follow each other without a blank row.
        if (first) row.Put(kBulletColumn, kBullet, kBulletAttr);
      });
    }
    rows_.emplace_back();
  }

  // A border row with a title centred in it (the title has a space either side).
  void TitledBorder(int left, int right, uint8_t left_ch, uint8_t fill, uint8_t right_ch, const StyledText& title) {
    Row row;
    row.Put(left, left_ch, kBorderAttr);
    PutRun(row, left + 1, right - 1, fill, kBorderAttr);
    row.Put(right, right_ch, kBorderAttr);
    if (!title.empty()) {
      StyledText padded;
      padded.push_back({' ', kTitleAttr});
      padded.insert(padded.end(), title.begin(), title.end());
      padded.push_back({' ', kTitleAttr});
      // The width counts both corners. For the verdict box it is 40, and the padded title takes 9
      // cells, so it starts at 20 + (40 - 9) / 2 = 35.
      const int width = right - left + 1;
      PutText(row, left + (width - static_cast<int>(padded.size())) / 2, padded);
    }
    rows_.push_back(row);
  }

  void Box(const Block& block) {
    const int inner = kBoxRight - kBoxLeft - 1;
    // The inner width is 66, so a title may have 62 characters. With its two spaces it takes 64
    // cells, which leaves at least one cell of border line next to each corner.
    const StyledText title = SingleLine(block, block.text, kTitleAttr, inner - 4, "box title");
    TitledBorder(kBoxLeft, kBoxRight, kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, title);
    auto sides = [](Row& row, bool) {
      row.Put(kBoxLeft, kDoubleVertical, kBorderAttr);
      row.Put(kBoxRight, kDoubleVertical, kBorderAttr);
    };
    for (size_t i = 0; i < block.parts.size(); ++i) {
      // Paragraphs are separated by a row that still has its side borders, so the frame stays
      // unbroken. None is added before the first or after the last.
      if (i > 0) {
        Row between;
        sides(between, false);
        rows_.push_back(between);
      }
      WrappedLines(block.parts[i], kBodyAttr, kBoxColumn, kBoxMeasure, sides);
    }
    TitledBorder(kBoxLeft, kBoxRight, kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, {});
    rows_.emplace_back();
  }

  void Score(const Block& block) {
    StyledText title;
    for (char c : std::string("VERDICT")) title.push_back({static_cast<uint8_t>(c), kTitleAttr});
    TitledBorder(kScoreLeft, kScoreRight, kSingleTopLeft, kSingleHorizontal, kSingleTopRight, title);
    // Columns 23 to 56 give 34 cells, shared by the label, at least one space and the value.
    const int room = kScoreValueEnd - kScoreLabelColumn + 1;
    for (size_t i = 0; i < block.parts.size(); ++i) {
      const SourceText& line = block.parts[i];
      // The split is at the first colon, so a value may contain more of them. In "Sound: 8" the
      // colon is at 5 and the value starts at 7; the colon itself is not drawn.
      size_t colon = 0;
      while (colon < line.size() && line[colon].code_point != ':') ++colon;
      if (colon == line.size()) {
        Error(block, line, "score line must read 'Label: value'");
        continue;
      }
      size_t value_start = colon + 1;
      while (value_start < line.size() && line[value_start].code_point == ' ') ++value_start;
      // Goes by position in the block: the final line is taken as the overall score and its value
      // gets a different attribute.
      const bool last = i + 1 == block.parts.size();
      const StyledText label =
          EncodePlain(SourceText(line.begin(), line.begin() + static_cast<long>(colon)), kTitleAttr, file_, errors_);
      const StyledText value = EncodePlain(SourceText(line.begin() + static_cast<long>(value_start), line.end()),
                                           last ? kScoreOverallAttr : kScoreValueAttr, file_, errors_);
      if (static_cast<int>(label.size() + 1 + value.size()) > room) {
        Error(block, line, "score line too long: label and value share " + std::to_string(room) + " cells");
      }
      Row row;
      row.Put(kScoreLeft, kSingleVertical, kBorderAttr);
      row.Put(kScoreRight, kSingleVertical, kBorderAttr);
      PutText(row, kScoreLabelColumn, label);
      // Right-aligned on column 56: a value of three cells starts at 57 - 3 = 54.
      PutText(row, kScoreValueEnd + 1 - static_cast<int>(value.size()), value);
      rows_.push_back(row);
    }
    TitledBorder(kScoreLeft, kScoreRight, kSingleBottomLeft, kSingleHorizontal, kSingleBottomRight, {});
    rows_.emplace_back();
  }

  void Rule() {
    Row row;
    PutRun(row, kBodyColumn, kBodyColumn + kBodyMeasure - 1, kSingleHorizontal, kRuleAttr);
    rows_.push_back(row);
    rows_.emplace_back();
  }

  void Center(const Block& block) {
    for (const SourceText& part : block.parts) {
      const StyledText styled = ParseSpans(part, kCenterAttr, file_, errors_);
      // Each part is wrapped by itself, so separate parts never share a row, and each resulting
      // row is centred by its own length. When the spare cells are odd in number, the extra one
      // falls on the right.
      for (const StyledText& line : Wrap(styled, kBodyMeasure)) {
        Row row;
        PutText(row, (kColumns - static_cast<int>(line.size())) / 2, line);
        rows_.push_back(row);
      }
    }
    rows_.emplace_back();
  }

  const std::string& file_;
  std::vector<Row>& rows_;
  std::vector<Diagnostic>& errors_;
};

}  // namespace

void LayoutBlock(const Block& block, const std::string& file, std::vector<Row>& rows,
                 std::vector<Diagnostic>& errors) {
  Drawer(file, rows, errors).Draw(block);
}

}  // namespace kirna::markup
