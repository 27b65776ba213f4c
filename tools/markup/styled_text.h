// Running text with its colours: the inline marks (*bright*, _yellow_, {c:XX}...{/c})
// resolved into one attribute per character, and the greedy wrap to a measure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "markup/cp437.h"
#include "markup/markup.h"

namespace kirna::markup {

struct StyledChar {
  uint8_t byte = 0x20;  // code page 437
  uint8_t attr = 0x07;
  int line = 0;  // where it came from, for messages
  int column = 0;
};

using StyledText = std::vector<StyledChar>;

// Encodes plain text (no marks) in one attribute. Characters outside code page 437 are
// reported and become '?'.
StyledText EncodePlain(const std::vector<SourceChar>& text, uint8_t attr, const std::string& file,
                       std::vector<Diagnostic>& errors);

// Resolves the inline marks. `base_attr` is the block's own colour; the marks nest, and a
// mark left open at the end of the text is an error.
StyledText ParseSpans(const std::vector<SourceChar>& text, uint8_t base_attr, const std::string& file,
                      std::vector<Diagnostic>& errors);

// Greedy wrap at spaces: runs of spaces collapse to one, a line never starts or ends with
// a space, and a word longer than the measure is cut hard at the measure.
std::vector<StyledText> Wrap(const StyledText& text, int measure);

}  // namespace kirna::markup
