// The article viewer: a whole article in text memory behind a status row, scrolled one
// scan line at a time with the CRTC start address (whole rows) and preset row scan (lines
// inside a row), while line compare splits the screen so the status row stays put.
#pragma once

#include <array>
#include <cstdint>

#include "resources/catalogue.h"

namespace kirna {

extern uint16_t autoScroll;  // set by the run loop for the closing credits

void ViewArticle(ResourceRef article);
void SetLineCompare(uint16_t value);

// 80 cells of character and attribute: the fixed row at the bottom of the screen.
extern const std::array<uint8_t, 160> StatusRow;
extern const std::array<uint8_t, 10> PositionMarker;

// The marker's position on the status row, 2 at the top to 72 at the end; `rows` is the
// number of whole rows of the article.
int MarkerPosition(uint16_t topRow, uint8_t fineScroll, uint32_t rows);
// The CRTC start address (in character cells) that shows article row `topRow` on top.
uint16_t StartAddressOfRow(uint16_t topRow);

}  // namespace kirna
