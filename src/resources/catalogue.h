// The resource file "KIRNA.EXE" and its catalogue: 80 raw resources at fixed absolute
// offsets behind the 46,064-byte executable part, no directory of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kirna {

// The place of one resource: absolute byte offset from the start of the file, and length.
struct ResourceRef {
  // Needs 32 bits, since even the first resource's end, 353,264, is past what 16 bits hold. OpenAt
  // takes this offset unchanged as its seek position.
  uint32_t offset = 0;
  uint32_t length = 0;
};

// A picture: its 307,200 pixel bytes and, right behind them, its 768-byte palette.
struct PictureRef {
  uint32_t pixels = 0;
  // Absolute like `pixels`, not relative to it. For PIC_INTRO_1 the two are 46,064 and 353,264,
  // which is 307,200 bytes apart. No lengths are kept here, because each picture has the same two
  // sizes.
  uint32_t palette = 0;
};

// kPalette is the one kind the lookups treat apart, because it shares its id with a kPicturePixels
// entry. A new kind also needs its case in KindName, which otherwise answers "?".
enum class ResourceKind { kPicturePixels, kPalette, kModule, kArticle, kTextScreen, kFont };

// One row of the layout table. Number, offset and length must agree with the neighbouring rows,
// which Contiguous checks during compilation; kind and id are not covered by that check, so they
// need care when a row is edited.
struct CatalogueEntry {
  int number;  // 1..80, file order
  uint32_t offset;
  uint32_t length;
  ResourceKind kind;
  // Points to a string literal in the table. Lookups compare it with a string_view by content, so
  // case and underscores must match exactly.
  const char* id;  // a picture's pixels and palette share one id
};

inline constexpr uint32_t kContentStart = 46064;         // everything before is the program
inline constexpr uint32_t kResourceFileSize = 4698996;  // the end of FONT_SMALL
// 307,200 bytes are more than the 16-bit count of one Read call can ask for, so fetching a whole
// picture takes at least five calls. The table spells its lengths out as numbers, so changing this
// constant moves no entry.
inline constexpr uint32_t kPictureBytes = 640 * 480;
// 256 colours of three bytes each.
inline constexpr uint32_t kPaletteBytes = 768;
// 80 columns by 25 rows, with a character byte and an attribute byte for each cell: 80 * 25 * 2 =
// 4000.
inline constexpr uint32_t kTextScreenBytes = 4000;
inline constexpr uint32_t kFontBytes = 4096;

// The one table of the file's layout, in file order. The res:: places below are taken from
// it when the program is compiled: an id that is not in it does not compile.
inline constexpr std::array<CatalogueEntry, 80> ResourceCatalogue = {{
    { 1,     46064, 307200, ResourceKind::kPicturePixels, "PIC_INTRO_1"},
    { 2,    353264,    768, ResourceKind::kPalette, "PIC_INTRO_1"},
    { 3,    354032, 307200, ResourceKind::kPicturePixels, "PIC_INTRO_2"},
    { 4,    661232,    768, ResourceKind::kPalette, "PIC_INTRO_2"},
    { 5,    662000, 307200, ResourceKind::kPicturePixels, "PIC_EXIT"},
    { 6,    969200,    768, ResourceKind::kPalette, "PIC_EXIT"},
    { 7,    969968,  25064, ResourceKind::kModule, "MOD_SONG_1"},
    { 8,    995032, 118872, ResourceKind::kModule, "MOD_SONG_2"},
    { 9,   1113904, 144348, ResourceKind::kModule, "MOD_SONG_3"},
    {10,   1258252, 184220, ResourceKind::kModule, "MOD_SONG_4"},
    {11,   1442472, 298676, ResourceKind::kModule, "MOD_SONG_5"},
    {12,   1741148,  13280, ResourceKind::kArticle, "TXT_INTRO"},
    {13,   1754428,  11520, ResourceKind::kArticle, "TXT_MAIN_6"},
    {14,   1765948,  14560, ResourceKind::kArticle, "TXT_S1_4"},
    {15,   1780508,  12640, ResourceKind::kArticle, "TXT_S1_1"},
    {16,   1793148,  16000, ResourceKind::kArticle, "TXT_S1_6"},
    {17,   1809148,  14560, ResourceKind::kArticle, "TXT_S1_7"},
    {18,   1823708,  15200, ResourceKind::kArticle, "TXT_S1_8"},
    {19,   1838908,  15520, ResourceKind::kArticle, "TXT_S1_3"},
    {20,   1854428,  20480, ResourceKind::kArticle, "TXT_S1_5"},
    {21,   1874908,  19040, ResourceKind::kArticle, "TXT_S1_2"},
    {22,   1893948,  13280, ResourceKind::kArticle, "TXT_S2_2"},
    {23,   1907228,  13120, ResourceKind::kArticle, "TXT_S2_1"},
    {24,   1920348,  14080, ResourceKind::kArticle, "TXT_S2_3"},
    {25,   1934428,  14880, ResourceKind::kArticle, "TXT_S2_4"},
    {26,   1949308,  15840, ResourceKind::kArticle, "TXT_S2_6"},
    {27,   1965148,  16000, ResourceKind::kArticle, "TXT_S2_5"},
    {28,   1981148,   9440, ResourceKind::kArticle, "TXT_S3_14"},
    {29,   1990588,  11520, ResourceKind::kArticle, "TXT_S3_10"},
    {30,   2002108,  11040, ResourceKind::kArticle, "TXT_S3_7"},
    {31,   2013148,  11520, ResourceKind::kArticle, "TXT_S3_16"},
    {32,   2024668,  12640, ResourceKind::kArticle, "TXT_S3_13"},
    {33,   2037308,  13120, ResourceKind::kArticle, "TXT_S3_4"},
    {34,   2050428,  14240, ResourceKind::kArticle, "TXT_S3_3"},
    {35,   2064668,  13440, ResourceKind::kArticle, "TXT_S3_17"},
    {36,   2078108,  15360, ResourceKind::kArticle, "TXT_S3_15"},
    {37,   2093468,  16960, ResourceKind::kArticle, "TXT_S3_12"},
    {38,   2110428,  17440, ResourceKind::kArticle, "TXT_S3_5"},
    {39,   2127868,  17280, ResourceKind::kArticle, "TXT_S3_6"},
    {40,   2145148,  16000, ResourceKind::kArticle, "TXT_S3_9"},
    {41,   2161148,  17440, ResourceKind::kArticle, "TXT_S3_1"},
    {42,   2178588,  22240, ResourceKind::kArticle, "TXT_S3_2"},
    {43,   2200828,  19520, ResourceKind::kArticle, "TXT_S3_8"},
    {44,   2220348,  17920, ResourceKind::kArticle, "TXT_S3_11"},
    {45,   2238268,  14400, ResourceKind::kArticle, "TXT_S4_1"},
    {46,   2252668,  22080, ResourceKind::kArticle, "TXT_S4_3"},
    {47,   2274748,  20320, ResourceKind::kArticle, "TXT_S4_2"},
    {48,   2295068,  19520, ResourceKind::kArticle, "TXT_S4_4"},
    {49,   2314588,  18080, ResourceKind::kArticle, "TXT_S4_5"},
    {50,   2332668,  20800, ResourceKind::kArticle, "TXT_S4_7"},
    {51,   2353468,  20480, ResourceKind::kArticle, "TXT_S4_8"},
    {52,   2373948,  25760, ResourceKind::kArticle, "TXT_S4_6"},
    {53,   2399708,  27040, ResourceKind::kArticle, "TXT_S4_9"},
    {54,   2426748,  25120, ResourceKind::kArticle, "TXT_S4_10"},
    {55,   2451868,  20480, ResourceKind::kArticle, "TXT_S4_11"},
    {56,   2472348,  17600, ResourceKind::kArticle, "TXT_S4_12"},
    {57,   2489948,  17080, ResourceKind::kArticle, "TXT_CLOSING"},
    {58,   2507028,   4000, ResourceKind::kTextScreen, "SCR_MAIN"},
    {59,   2511028,   4000, ResourceKind::kTextScreen, "SCR_SECTION_1"},
    {60,   2515028,   4000, ResourceKind::kTextScreen, "SCR_SECTION_2"},
    {61,   2519028,   4000, ResourceKind::kTextScreen, "SCR_SECTION_3"},
    {62,   2523028,   4000, ResourceKind::kTextScreen, "SCR_SECTION_4"},
    {63,   2527028,   4000, ResourceKind::kTextScreen, "SCR_SECTION_5"},
    {64,   2531028,   4000, ResourceKind::kTextScreen, "SCR_OPTIONS"},
    {65,   2535028, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_1"},
    {66,   2842228,    768, ResourceKind::kPalette, "PIC_GALLERY_1"},
    {67,   2842996, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_2"},
    {68,   3150196,    768, ResourceKind::kPalette, "PIC_GALLERY_2"},
    {69,   3150964, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_3"},
    {70,   3458164,    768, ResourceKind::kPalette, "PIC_GALLERY_3"},
    {71,   3458932, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_4"},
    {72,   3766132,    768, ResourceKind::kPalette, "PIC_GALLERY_4"},
    {73,   3766900, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_5"},
    {74,   4074100,    768, ResourceKind::kPalette, "PIC_GALLERY_5"},
    {75,   4074868, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_6"},
    {76,   4382068,    768, ResourceKind::kPalette, "PIC_GALLERY_6"},
    {77,   4382836, 307200, ResourceKind::kPicturePixels, "PIC_GALLERY_7"},
    {78,   4690036,    768, ResourceKind::kPalette, "PIC_GALLERY_7"},
    {79,   4690804,   4096, ResourceKind::kFont, "FONT_NORMAL"},
    {80,   4694900,   4096, ResourceKind::kFont, "FONT_SMALL"},
}};


// The entry of `id` of the given kind (pictures have a pixel and a palette entry), or null.
const CatalogueEntry* FindResource(std::string_view id, ResourceKind kind);
// The entry holding `id`'s main data (pixels for a picture), or null.
const CatalogueEntry* FindResource(std::string_view id);
// The result is a string literal, never null, and the caller must not free it.
const char* KindName(ResourceKind kind);

namespace detail {
// The table describes one file: numbers in order, each resource right behind the one
// before, from the end of the program to the end of the file.
consteval bool Contiguous() {
  // The offset the next entry must have. It starts at 46,064; adding the 307,200 bytes of entry 1
  // gives 353,264, which is the offset entry 2 states.
  uint32_t at = kContentStart;
  for (size_t i = 0; i < ResourceCatalogue.size(); ++i) {
    // The index counts from 0 and the numbers from 1, hence i + 1. A gap or an overlap shows up
    // here at the entry that follows it, as its offset then differs from the running sum.
    if (ResourceCatalogue[i].number != int(i + 1) || ResourceCatalogue[i].offset != at) return false;
    at += ResourceCatalogue[i].length;
  }
  // The last entry has no successor to expose a wrong length, so its end is compared with the file
  // size: 4,694,900 + 4,096 = 4,698,996.
  return at == kResourceFileSize;
}
// Because of this check a changed length cannot stand alone. Making TXT_INTRO 160 bytes longer
// means adding 160 to the offset of each later entry and to kResourceFileSize, or the build stops.
static_assert(Contiguous(), "the catalogue's resources must follow each other to the end of the file");

// The entry of `id` (its pixels, for a picture; its palette with `palette`). Evaluated while
// compiling: a missing id stops the build at the throw.
consteval const CatalogueEntry& EntryOf(std::string_view id, bool palette = false) {
  // Both sides of the inner comparison are booleans, so the default accepts whatever is not a
  // palette. For "PIC_INTRO_1" it finds entry 1, and with `palette` set entry 2. An article id
  // with `palette` set matches nothing. Should an id occur twice within the same group, the first
  // in file order wins.
  for (const CatalogueEntry& e : ResourceCatalogue)
    if (id == e.id && (e.kind == ResourceKind::kPalette) == palette) return e;
  throw "the catalogue has no resource of this id";
}
}  // namespace detail

// A picture's id compiles here too, but yields just its pixels, with length 307,200; PictureOf is
// the way to get the palette as well.
consteval ResourceRef ResourceOf(std::string_view id) {
  const CatalogueEntry& e = detail::EntryOf(id);
  return ResourceRef{e.offset, e.length};
}
// Looks the id up twice and takes the palette's place from its own entry instead of adding
// kPictureBytes to the pixels. An id without a palette entry, such as a module's, therefore does
// not compile.
consteval PictureRef PictureOf(std::string_view id) {
  return PictureRef{detail::EntryOf(id).offset, detail::EntryOf(id, true).offset};
}

// Every resource by its id, as the magazine code names them.
namespace res {
// Becomes {46064, 353264}: the offsets of entries 1 and 2.
inline constexpr PictureRef PIC_INTRO_1 = PictureOf("PIC_INTRO_1");
inline constexpr PictureRef PIC_INTRO_2 = PictureOf("PIC_INTRO_2");
inline constexpr PictureRef PIC_EXIT = PictureOf("PIC_EXIT");
inline constexpr ResourceRef MOD_SONG_1 = ResourceOf("MOD_SONG_1");
// From this module on, the lengths (118,872 bytes here) exceed the 65,535 bytes one Read can move;
// MOD_SONG_1 with 25,064 still fits in one.
inline constexpr ResourceRef MOD_SONG_2 = ResourceOf("MOD_SONG_2");
inline constexpr ResourceRef MOD_SONG_3 = ResourceOf("MOD_SONG_3");
inline constexpr ResourceRef MOD_SONG_4 = ResourceOf("MOD_SONG_4");
inline constexpr ResourceRef MOD_SONG_5 = ResourceOf("MOD_SONG_5");
// ViewArticle counts an article in rows of 160 bytes, 80 cells of two bytes. This one has 13,280 /
// 160 = 83 rows.
inline constexpr ResourceRef TXT_INTRO = ResourceOf("TXT_INTRO");
inline constexpr ResourceRef TXT_MAIN_6 = ResourceOf("TXT_MAIN_6");
// The numbers in the ids do not follow the file: the resource of TXT_S1_4 lies before that of
// TXT_S1_1. Nothing may derive one article's offset from another's id.
inline constexpr ResourceRef TXT_S1_4 = ResourceOf("TXT_S1_4");
inline constexpr ResourceRef TXT_S1_1 = ResourceOf("TXT_S1_1");
inline constexpr ResourceRef TXT_S1_6 = ResourceOf("TXT_S1_6");
inline constexpr ResourceRef TXT_S1_7 = ResourceOf("TXT_S1_7");
inline constexpr ResourceRef TXT_S1_8 = ResourceOf("TXT_S1_8");
inline constexpr ResourceRef TXT_S1_3 = ResourceOf("TXT_S1_3");
inline constexpr ResourceRef TXT_S1_5 = ResourceOf("TXT_S1_5");
inline constexpr ResourceRef TXT_S1_2 = ResourceOf("TXT_S1_2");
inline constexpr ResourceRef TXT_S2_2 = ResourceOf("TXT_S2_2");
inline constexpr ResourceRef TXT_S2_1 = ResourceOf("TXT_S2_1");
inline constexpr ResourceRef TXT_S2_3 = ResourceOf("TXT_S2_3");
inline constexpr ResourceRef TXT_S2_4 = ResourceOf("TXT_S2_4");
inline constexpr ResourceRef TXT_S2_6 = ResourceOf("TXT_S2_6");
inline constexpr ResourceRef TXT_S2_5 = ResourceOf("TXT_S2_5");
// The shortest article, with 9,440 bytes or 59 rows. That is still more than the 23 rows visible
// at once, so each article in the table can scroll.
inline constexpr ResourceRef TXT_S3_14 = ResourceOf("TXT_S3_14");
inline constexpr ResourceRef TXT_S3_10 = ResourceOf("TXT_S3_10");
inline constexpr ResourceRef TXT_S3_7 = ResourceOf("TXT_S3_7");
inline constexpr ResourceRef TXT_S3_16 = ResourceOf("TXT_S3_16");
inline constexpr ResourceRef TXT_S3_13 = ResourceOf("TXT_S3_13");
inline constexpr ResourceRef TXT_S3_4 = ResourceOf("TXT_S3_4");
inline constexpr ResourceRef TXT_S3_3 = ResourceOf("TXT_S3_3");
inline constexpr ResourceRef TXT_S3_17 = ResourceOf("TXT_S3_17");
inline constexpr ResourceRef TXT_S3_15 = ResourceOf("TXT_S3_15");
inline constexpr ResourceRef TXT_S3_12 = ResourceOf("TXT_S3_12");
inline constexpr ResourceRef TXT_S3_5 = ResourceOf("TXT_S3_5");
inline constexpr ResourceRef TXT_S3_6 = ResourceOf("TXT_S3_6");
inline constexpr ResourceRef TXT_S3_9 = ResourceOf("TXT_S3_9");
inline constexpr ResourceRef TXT_S3_1 = ResourceOf("TXT_S3_1");
inline constexpr ResourceRef TXT_S3_2 = ResourceOf("TXT_S3_2");
inline constexpr ResourceRef TXT_S3_8 = ResourceOf("TXT_S3_8");
inline constexpr ResourceRef TXT_S3_11 = ResourceOf("TXT_S3_11");
inline constexpr ResourceRef TXT_S4_1 = ResourceOf("TXT_S4_1");
inline constexpr ResourceRef TXT_S4_3 = ResourceOf("TXT_S4_3");
inline constexpr ResourceRef TXT_S4_2 = ResourceOf("TXT_S4_2");
inline constexpr ResourceRef TXT_S4_4 = ResourceOf("TXT_S4_4");
inline constexpr ResourceRef TXT_S4_5 = ResourceOf("TXT_S4_5");
inline constexpr ResourceRef TXT_S4_7 = ResourceOf("TXT_S4_7");
inline constexpr ResourceRef TXT_S4_8 = ResourceOf("TXT_S4_8");
inline constexpr ResourceRef TXT_S4_6 = ResourceOf("TXT_S4_6");
// The longest article, with 27,040 bytes or 169 rows. The viewer has room for 32,608 bytes behind
// its status row, 203 whole rows, and cuts off what goes beyond that.
inline constexpr ResourceRef TXT_S4_9 = ResourceOf("TXT_S4_9");
inline constexpr ResourceRef TXT_S4_10 = ResourceOf("TXT_S4_10");
inline constexpr ResourceRef TXT_S4_11 = ResourceOf("TXT_S4_11");
inline constexpr ResourceRef TXT_S4_12 = ResourceOf("TXT_S4_12");
// The one article whose length is not a multiple of 160: 17,080 bytes make 106 whole rows and 120
// bytes over. The viewer reads those bytes too, but leaves them out of the row count that limits
// scrolling.
inline constexpr ResourceRef TXT_CLOSING = ResourceOf("TXT_CLOSING");
// At 4,000 bytes a text screen fits in a single ReadResource call, whose count has 16 bits.
inline constexpr ResourceRef SCR_MAIN = ResourceOf("SCR_MAIN");
inline constexpr ResourceRef SCR_SECTION_1 = ResourceOf("SCR_SECTION_1");
inline constexpr ResourceRef SCR_SECTION_2 = ResourceOf("SCR_SECTION_2");
inline constexpr ResourceRef SCR_SECTION_3 = ResourceOf("SCR_SECTION_3");
inline constexpr ResourceRef SCR_SECTION_4 = ResourceOf("SCR_SECTION_4");
inline constexpr ResourceRef SCR_SECTION_5 = ResourceOf("SCR_SECTION_5");
inline constexpr ResourceRef SCR_OPTIONS = ResourceOf("SCR_OPTIONS");
// Pixels and palette together take 307,968 bytes, so the gallery pictures follow each other at
// that distance: this one starts at 2,535,028 and PIC_GALLERY_2 at 2,842,996.
inline constexpr PictureRef PIC_GALLERY_1 = PictureOf("PIC_GALLERY_1");
inline constexpr PictureRef PIC_GALLERY_2 = PictureOf("PIC_GALLERY_2");
inline constexpr PictureRef PIC_GALLERY_3 = PictureOf("PIC_GALLERY_3");
inline constexpr PictureRef PIC_GALLERY_4 = PictureOf("PIC_GALLERY_4");
inline constexpr PictureRef PIC_GALLERY_5 = PictureOf("PIC_GALLERY_5");
inline constexpr PictureRef PIC_GALLERY_6 = PictureOf("PIC_GALLERY_6");
inline constexpr PictureRef PIC_GALLERY_7 = PictureOf("PIC_GALLERY_7");
inline constexpr ResourceRef FONT_NORMAL = ResourceOf("FONT_NORMAL");
// The last resource in the file. Anything appended behind it needs a new entry, a larger array
// size and a new kResourceFileSize.
inline constexpr ResourceRef FONT_SMALL = ResourceOf("FONT_SMALL");
}  // namespace res

}  // namespace kirna
