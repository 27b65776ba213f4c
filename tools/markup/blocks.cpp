/*
 * Groups source lines into blocks, in source order. Run trims each line and gives it to
 * HandleLine, which decides by how the line starts. Blocks that can span lines wait in open_ while
 * further lines join them; a blank line, a new block or the end of input moves them to blocks_.
 * One-line blocks go there directly, after the open one is closed. Box and score blocks are read
 * in one go by ReadEnclosed, which advances the shared index_ itself. Errors are collected and
 * parsing continues.
 */
#include "markup/blocks.h"

#include <optional>

namespace kirna::markup {
namespace {

bool StartsWith(const SourceText& line, std::u32string_view prefix) {
  // The length check must come first, since the loop indexes the line by prefix position.
  if (line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (line[i].code_point != prefix[i]) return false;
  }
  return true;
}

// The line from `from` on, without leading spaces.
SourceText Rest(const SourceText& line, size_t from) {
  while (from < line.size() && line[from].code_point == ' ') ++from;
  return SourceText(line.begin() + static_cast<long>(from), line.end());
}

SourceText TrimTrailing(SourceText line) {
  while (!line.empty() && (line.back().code_point == ' ' || line.back().code_point == '\t')) line.pop_back();
  return line;
}

// Works only on trimmed lines: one made of spaces and tabs is empty by the time it gets here.
bool IsBlank(const SourceText& line) { return line.empty(); }

// Joins a continuation line onto running text with one space between.
void Join(SourceText& text, const SourceText& more) {
  if (more.empty()) return;
  if (!text.empty()) {
    // The added space has no source character of its own, so it borrows the position of the one
    // that follows it.
    const SourceChar& first = more.front();
    text.push_back({' ', first.line, first.column});
  }
  text.insert(text.end(), more.begin(), more.end());
}

// A directive is "@" followed by a word at the start of a line.
std::u32string DirectiveName(const SourceText& line) {
  // The result is empty both for an ordinary line and for a lone "@"; HandleLine tells them apart.
  std::u32string name;
  if (line.empty() || line[0].code_point != '@') return name;
  for (size_t i = 1; i < line.size() && line[i].code_point != ' '; ++i) name += line[i].code_point;
  return name;
}

class Parser {
 public:
  Parser(const std::vector<SourceLine>& lines, const std::string& file, std::vector<Diagnostic>& errors)
      : lines_(lines), file_(file), errors_(errors) {}

  std::vector<Block> Run() {
    // ReadEnclosed leaves index_ on the @end line, and this loop's increment then steps past it.
    for (index_ = 0; index_ < lines_.size(); ++index_) HandleLine(TrimTrailing(lines_[index_].chars));
    Close();
    return std::move(blocks_);
  }

 private:
  void Error(int line, int column, std::string message) {
    errors_.push_back({file_, line, column, std::move(message)});
  }

  void Close() {
    if (open_) blocks_.push_back(std::move(*open_));
    // Moving the block out does not empty the optional, so without the reset the next Close would
    // push a moved-from block.
    open_.reset();
  }

  Block& Start(BlockKind kind, int line) {
    Close();
    open_ = Block{};
    open_->kind = kind;
    open_->line = line;
    return *open_;
  }

  void Emit(Block block) {
    // Closing first keeps the order: the open block began earlier in the source.
    Close();
    blocks_.push_back(std::move(block));
  }

  void HandleLine(const SourceText& line) {
    const int number = lines_[index_].number;
    if (IsBlank(line)) {
      Close();
      return;
    }
    // The space is part of the marker. Trailing blanks are already gone, so a lone "#" does not
    // match and is treated as plain text.
    if (StartsWith(line, U"## ") || StartsWith(line, U"# ")) {
      Block block;
      block.kind = StartsWith(line, U"## ") ? BlockKind::kSubheading : BlockKind::kHeadline;
      block.line = number;
      block.text = Rest(line, block.kind == BlockKind::kSubheading ? 3 : 2);
      Emit(std::move(block));
      return;
    }
    if (StartsWith(line, U">")) {
      if (!open_ || open_->kind != BlockKind::kQuote) Start(BlockKind::kQuote, number);
      // A bare ">" joins nothing, but it keeps the quote open where an empty line would end it.
      Join(open_->text, Rest(line, 1));
      return;
    }
    if (StartsWith(line, U"- ")) {
      if (!open_ || open_->kind != BlockKind::kList) Start(BlockKind::kList, number);
      open_->parts.push_back(Rest(line, 2));
      return;
    }
    const std::u32string name = DirectiveName(line);
    // The second test catches "@" with no word after it, which then gets reported as an unknown
    // directive.
    if (!name.empty() || StartsWith(line, U"@")) {
      HandleDirective(name, line, number);
      return;
    }
    // A plain line: continues the open running text, or starts a paragraph.
    if (!open_) Start(BlockKind::kParagraph, number);
    switch (open_->kind) {
      case BlockKind::kList:
      case BlockKind::kCenter:
        // parts has an entry here, because both kinds are given one as soon as they are opened.
        Join(open_->parts.back(), Rest(line, 0));
        break;
      default:
        Join(open_->text, Rest(line, 0));
        break;
    }
  }

  void HandleDirective(const std::u32string& name, const SourceText& line, int number) {
    const SourceText argument = Rest(line, 1 + name.size());
    Block block;
    block.line = number;
    if (name == U"by" || name == U"deck") {
      block.kind = name == U"by" ? BlockKind::kByline : BlockKind::kDeck;
      block.text = argument;
      if (argument.empty()) Error(number, 1, "@" + std::string(name.begin(), name.end()) + " needs text");
      if (block.kind == BlockKind::kByline) {
        Emit(std::move(block));
      } else {
        Close();
        // A deck stays open so that plain lines after it continue its text; a by-line is complete
        // at once.
        open_ = std::move(block);
      }
    } else if (name == U"center") {
      if (!open_ || open_->kind != BlockKind::kCenter) Start(BlockKind::kCenter, number);
      // Consecutive @center lines share one block but remain separate parts.
      open_->parts.push_back(argument);
    } else if (name == U"rule") {
      block.kind = BlockKind::kRule;
      Emit(std::move(block));
    } else if (name == U"space") {
      block.kind = BlockKind::kSpace;
      if (argument.size() == 1 && (argument[0].code_point == '1' || argument[0].code_point == '2')) {
        block.space_rows = static_cast<int>(argument[0].code_point - '0');
      } else {
        Error(number, 1, "@space takes 1 or 2");
      }
      Emit(std::move(block));
    } else if (name == U"box" || name == U"score") {
      block.kind = name == U"box" ? BlockKind::kBox : BlockKind::kScore;
      block.text = argument;
      Close();
      ReadEnclosed(block);
      blocks_.push_back(std::move(block));
    } else if (name == U"end") {
      // Nothing is closed here or for an unknown directive, so a plain line that follows still
      // continues the open block.
      Error(number, 1, "@end without @box or @score");
    } else {
      Error(number, 1, "unknown directive @" + std::string(name.begin(), name.end()) +
                           " (write \\@ for a line that starts with a literal @)");
    }
  }

  // The lines of a box or score box up to its @end.
  void ReadEnclosed(Block& block) {
    // Kept because index_ moves on: a missing @end is reported at the opening line, not at the end
    // of input.
    const size_t opening = index_;
    bool paragraph_open = false;
    for (++index_; index_ < lines_.size(); ++index_) {
      const SourceText line = TrimTrailing(lines_[index_].chars);
      // Only @end is recognised inside; other markers and directives become part of the text.
      if (DirectiveName(line) == U"end") return;
      if (IsBlank(line)) {
        paragraph_open = false;
        continue;
      }
      // Each non-blank score line is its own part, while box lines are joined into paragraphs
      // until a blank line.
      if (block.kind == BlockKind::kScore || !paragraph_open) {
        block.parts.emplace_back();
        paragraph_open = true;
      }
      Join(block.parts.back(), Rest(line, 0));
    }
    Error(lines_[opening].number, 1, block.kind == BlockKind::kBox ? "@box without @end" : "@score without @end");
  }

  const std::vector<SourceLine>& lines_;
  const std::string& file_;
  std::vector<Diagnostic>& errors_;
  std::vector<Block> blocks_;
  std::optional<Block> open_;
  size_t index_ = 0;
};

}  // namespace

std::vector<Block> ParseBlocks(const std::vector<SourceLine>& lines, const std::string& file,
                               std::vector<Diagnostic>& errors) {
  return Parser(lines, file, errors).Run();
}

}  // namespace kirna::markup
