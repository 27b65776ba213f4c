// The catalogue against the layout of the resource file.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/catalogue.h"

namespace {

using kirna::ResourceCatalogue;
using kirna::ResourceKind;

// The tests check the catalogue against itself and against fixed figures for the resource file.
// One walks the entries in order and adds up lengths, others check sizes and counts by kind, the
// pairing of pictures with palettes, and the named constants against lookup by id.
TEST(Catalogue, ResourcesFollowEachOtherWithoutGapsToTheEndOfTheFile) {
  uint32_t expected = kirna::kContentStart;
  for (size_t i = 0; i < ResourceCatalogue.size(); ++i) {
    // Numbers count from 1, so the entry at index 0 has number 1.
    EXPECT_EQ(ResourceCatalogue[i].number, int(i + 1));
    EXPECT_EQ(ResourceCatalogue[i].offset, expected) << ResourceCatalogue[i].id;
    // Each entry must start where the one before ended, so a wrong length shows up at the next
    // entry, or in the file size after the last.
    expected += ResourceCatalogue[i].length;
  }
  EXPECT_EQ(expected, kirna::kResourceFileSize);
}

TEST(Catalogue, KindsCountAndSizes) {
  std::map<ResourceKind, int> count;
  for (const auto& e : ResourceCatalogue) {
    ++count[e.kind];
    switch (e.kind) {
      // 640 x 480 pixels at one byte each. Likewise a palette is 256 x 3 bytes, a text screen 80 x
      // 25 x 2 and a font 256 x 16.
      case ResourceKind::kPicturePixels: EXPECT_EQ(e.length, 307200u); break;
      case ResourceKind::kPalette: EXPECT_EQ(e.length, 768u); break;
      case ResourceKind::kTextScreen: EXPECT_EQ(e.length, 4000u); break;
      case ResourceKind::kFont: EXPECT_EQ(e.length, 4096u); break;
      case ResourceKind::kArticle:
        // Articles are whole rows of 80 cells, 160 bytes each. The closing text is the exception:
        // 17,080 bytes are 106 rows and 120 bytes.
        if (std::string(e.id) != "TXT_CLOSING") {
          EXPECT_EQ(e.length % 160, 0u) << e.id;
        }
        // 32,608 is 32 KiB less one row of 160 bytes.
        EXPECT_LE(e.length, 32608u) << e.id;  // fits behind the status row
        break;
      case ResourceKind::kModule: break;
    }
  }
  EXPECT_EQ(count[ResourceKind::kPicturePixels], 10);
  EXPECT_EQ(count[ResourceKind::kPalette], 10);
  EXPECT_EQ(count[ResourceKind::kModule], 5);
  EXPECT_EQ(count[ResourceKind::kArticle], 46);
  EXPECT_EQ(count[ResourceKind::kTextScreen], 7);
  EXPECT_EQ(count[ResourceKind::kFont], 2);
}

TEST(Catalogue, EveryPaletteLiesBehindItsPicture) {
  // Comparing i + 1 keeps the look at the following entry inside the catalogue, and does not wrap
  // round if the catalogue is empty.
  for (size_t i = 0; i + 1 < ResourceCatalogue.size(); ++i) {
    if (ResourceCatalogue[i].kind != ResourceKind::kPicturePixels) continue;
    EXPECT_EQ(ResourceCatalogue[i + 1].kind, ResourceKind::kPalette);
    EXPECT_STREQ(ResourceCatalogue[i + 1].id, ResourceCatalogue[i].id);
    const auto* picture = kirna::FindResource(ResourceCatalogue[i].id);
    ASSERT_NE(picture, nullptr);
    // Picture and palette share an id, so this also proves that the lookup returned the picture:
    // the palette's own offset plus 307,200 would not match.
    EXPECT_EQ(picture->offset + 307200, ResourceCatalogue[i + 1].offset);
  }
}

TEST(Catalogue, IdsAreUniqueWithinAKindAndNamedConstantsAgree) {
  std::set<std::pair<int, std::string>> seen;
  // insert reports false for a pair already present. The kind is part of the key because a picture
  // and its palette have the same id.
  for (const auto& e : ResourceCatalogue) EXPECT_TRUE(seen.insert({int(e.kind), e.id}).second) << e.id;
  struct Case {
    kirna::ResourceRef ref;
    const char* id;
    uint32_t offset, length;
  };
  const Case cases[] = {
      {kirna::res::TXT_INTRO, "TXT_INTRO", 1741148, 13280},
      {kirna::res::TXT_S1_4, "TXT_S1_4", 1765948, 14560},  // before TXT_S1_1 in the file
      {kirna::res::TXT_S3_12, "TXT_S3_12", 2093468, 16960},
      {kirna::res::TXT_S4_9, "TXT_S4_9", 2399708, 27040},  // the longest, 169 rows
      {kirna::res::TXT_CLOSING, "TXT_CLOSING", 2489948, 17080},
      {kirna::res::SCR_OPTIONS, "SCR_OPTIONS", 2531028, 4000},
      {kirna::res::MOD_SONG_3, "MOD_SONG_3", 1113904, 144348},
      {kirna::res::FONT_SMALL, "FONT_SMALL", 4694900, 4096},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ref.offset, c.offset) << c.id;
    EXPECT_EQ(c.ref.length, c.length) << c.id;
    EXPECT_EQ(kirna::FindResource(c.id)->offset, c.offset) << c.id;
  }
  // The palette member is an offset in the file, like the offsets in the table.
  EXPECT_EQ(kirna::res::PIC_GALLERY_7.palette, 4690036u);
}

}  // namespace
