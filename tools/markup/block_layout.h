// How each kind of block is drawn into rows.
#pragma once

#include <string>
#include <vector>

#include "markup/blocks.h"
#include "markup/markup.h"

namespace kirna::markup {

// Appends the rows of one block, its trailing blank row included.
void LayoutBlock(const Block& block, const std::string& file, std::vector<Row>& rows,
                 std::vector<Diagnostic>& errors);

}  // namespace kirna::markup
