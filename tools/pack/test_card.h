// The test card: a resource file generated from nothing, in which every resource describes
// itself, so that a screen dump or a recording tells which resource is shown and how.
//   text screens  their id, offset and menu geometry; menu items at the rows and columns the
//                 menus use, each naming its target
//   articles      every row names the article and its own row number ("TXT_S3_12 row 17 of 106")
//   pictures      the id in large letters over all 256 colours, a palette ramp, a 1-pixel grid
//   modules       a valid "M.K." tune: song N beeps N times at A-2 (period 254) on each channel
//                 in turn, looping; the slot is filled with looped waveform samples
//   fonts         the ROM 8x16 set (FONT_NORMAL) and the ROM 8x14 set centred in the cell with
//                 the 16-line block and line-drawing glyphs (FONT_SMALL)
#pragma once

#include <cstdint>
#include <vector>

#include "resources/catalogue.h"
#include "resfile/psf_font.h"

namespace kirna::testcard {

std::vector<uint8_t> BuildFile();

std::vector<uint8_t> TextScreen(const CatalogueEntry& entry);
std::vector<uint8_t> Article(const CatalogueEntry& entry);
std::vector<uint8_t> Picture(const CatalogueEntry& entry);  // pixels, then the palette
std::vector<uint8_t> Module(const CatalogueEntry& entry, int song_number);
font::FontImage Font(const CatalogueEntry& entry);

}  // namespace kirna::testcard
