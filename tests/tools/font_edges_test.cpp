// Every glyph set the program can show: complete, no two codes alike, and its line-drawing
// and block glyphs reaching the cell edges where their lines run, as the 9-dot text display
// shows them (the ninth column repeats the eighth for C0h..DFh and is blank otherwise), so
// that frames join between neighbouring cells and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "pack/test_card.h"
#include "platform/rom_fonts.h"
#include "resfile/psf_font.h"

namespace {

// Collects the ROM, demo and test card fonts as plain glyph bytes and runs the same three checks
// on each set. NineDots widens one glyph to the nine columns the display shows, and its edge
// measurements are compared with the arms table for line glyphs or with full and empty edges for
// blocks. The uniqueness check works on the raw bytes instead.
struct GlyphSet {
  std::string name;
  int rows = 16;
  std::vector<uint8_t> glyphs;  // 256 * rows
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of GlyphSet;
// otherwise failures would print the set as raw data.
void PrintTo(const GlyphSet& set, std::ostream* os) { *os << set.name; }

std::vector<GlyphSet> AllSets() {
  std::vector<GlyphSet> sets;
  sets.push_back({"rom 8x16", 16, {std::begin(platform::kRomFont8x16), std::end(platform::kRomFont8x16)}});
  sets.push_back({"rom 8x14", 14, {std::begin(platform::kRomFont8x14), std::end(platform::kRomFont8x14)}});
  for (const char* id : {"FONT_NORMAL", "FONT_SMALL"}) {
    const kirna::font::FontImage demo = kirna::font::ReadPsf(std::string(KIRNA_DEMO_FONTS_DIR) + "/" + id + ".psf");
    sets.push_back({std::string("demo ") + id, 16, {demo.begin(), demo.end()}});
    // The lookup result is dereferenced directly, so both ids must exist in the catalogue.
    const kirna::font::FontImage card = kirna::testcard::Font(*kirna::FindResource(id));
    sets.push_back({std::string("test card ") + id, 16, {card.begin(), card.end()}});
  }
  return sets;
}

// Lines leaving each line-drawing cell, B3h..DAh: up, down, left, right; 0 none, 1 single,
// 2 double.
const char* const kArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020", "2010", "1020", "0110",  // B3..BF
    "1001", "1011", "0111", "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022", "0222", "2202",  // C0..CC
    "0022", "2222", "1022", "2011", "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010",  // CD..D9
    "0101",                                                                                                  // DA
};

// A glyph as the 9-dot display draws it.
struct NineDots {
  NineDots(const GlyphSet& set, int code) : rows(set.rows) {
    for (int r = 0; r < rows; ++r) {
      const uint8_t bits = set.glyphs[code * rows + r];
      std::vector<bool> line(9);
      // The highest bit is the leftmost dot.
      for (int c = 0; c < 8; ++c) line[c] = bits & (0x80 >> c);
      // A row of FFh in C4h becomes nine dots and meets its neighbour; in B3h..BFh the ninth stays
      // blank, which is why their right arm is 0 in the table.
      line[8] = (code >= 0xC0 && code <= 0xDF) && line[7];
      pixels.push_back(line);
    }
  }
  // Separate runs of set pixels along the top row, bottom row, first and ninth column.
  int Runs(char edge) const {
    std::vector<bool> line;
    if (edge == 'U') line = pixels.front();
    if (edge == 'D') line = pixels.back();
    for (const auto& row : pixels) {
      if (edge == 'L') line.push_back(row[0]);
      if (edge == 'R') line.push_back(row[8]);
    }
    int runs = 0;
    // Counts each set pixel whose predecessor is clear, so 0 1 1 0 1 gives 2. Line thickness does
    // not matter, only how many separate strokes touch the edge.
    for (size_t i = 0; i < line.size(); ++i) runs += line[i] && (i == 0 || !line[i - 1]);
    return runs;
  }
  // A full edge is one unbroken run of 9 dots across, or of as many dots as the glyph has rows
  // down the side.
  bool Full(char edge) const { return Runs(edge) == 1 && Count(edge) == (edge == 'U' || edge == 'D' ? 9 : rows); }
  int Count(char edge) const {
    int n = 0;
    // A corner dot counts for both edges it lies on.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 9; ++c)
        n += pixels[r][c] && ((edge == 'U' && r == 0) || (edge == 'D' && r == rows - 1) || (edge == 'L' && c == 0) ||
                              (edge == 'R' && c == 8));
    return n;
  }
  int rows;
  std::vector<std::vector<bool>> pixels;
};

class GlyphSetTest : public ::testing::TestWithParam<GlyphSet> {};

TEST_P(GlyphSetTest, LineGlyphsCrossEveryEdgeTheirLinesRunTo) {
  const GlyphSet& set = GetParam();
  for (int code = 0xB3; code <= 0xDA; ++code) {
    const NineDots glyph(set, code);
    const char* arms = kArms[code - 0xB3];
    for (int i = 0; i < 4; ++i) {
      // The letters must keep the order of the digits in the table. C9h reads "0202": nothing at
      // the top, two strokes at the bottom, nothing on the left, two on the right.
      const char edge = "UDLR"[i];
      EXPECT_EQ(glyph.Runs(edge), arms[i] - '0') << set.name << " " << std::hex << code << "h edge " << edge;
    }
  }
}

TEST_P(GlyphSetTest, BlocksFillTheirEdgesOfTheCell) {
  const GlyphSet& set = GetParam();
  const NineDots full(set, 0xDB), lower(set, 0xDC), left(set, 0xDD), right(set, 0xDE), upper(set, 0xDF);
  for (char edge : {'U', 'D', 'L', 'R'}) EXPECT_TRUE(full.Full(edge)) << set.name << " DBh " << edge;
  // Half blocks must fill their own edge and leave the opposite one empty, or stacked halves would
  // show gaps or overlap.
  EXPECT_TRUE(lower.Full('D') && lower.Count('U') == 0) << set.name << " DCh";
  EXPECT_TRUE(upper.Full('U') && upper.Count('D') == 0) << set.name << " DFh";
  EXPECT_TRUE(left.Full('L') && left.Count('R') == 0) << set.name << " DDh";
  EXPECT_TRUE(right.Full('R') && right.Count('L') == 0) << set.name << " DEh";
}

TEST_P(GlyphSetTest, EveryCodeHasItsOwnGlyph) {
  const GlyphSet& set = GetParam();
  std::set<std::vector<uint8_t>> seen;
  for (int code = 0; code < 256; ++code) {
    const std::vector<uint8_t> glyph(set.glyphs.begin() + code * set.rows, set.glyphs.begin() + (code + 1) * set.rows);
    const bool blank = std::all_of(glyph.begin(), glyph.end(), [](uint8_t b) { return b == 0; });
    // Three codes share the blank glyph, so they skip the duplicate check below; the second one
    // would otherwise fail it.
    if (code == 0x00 || code == 0x20 || code == 0xFF) {
      EXPECT_TRUE(blank) << set.name << " " << std::hex << code << "h";
      continue;
    }
    EXPECT_FALSE(blank) << set.name << " " << std::hex << code << "h is empty";
    // The insertion reports false when an equal glyph is already in the set.
    EXPECT_TRUE(seen.insert(glyph).second) << set.name << " " << std::hex << code << "h repeats another glyph";
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphSetTest, ::testing::ValuesIn(AllSets()), [](const auto& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so "rom 8x16" becomes "rom_8x16".
  // The cast matters because isalnum is undefined for negative values.
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace
