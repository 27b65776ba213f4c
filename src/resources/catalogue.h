// The resource file "KIRNA.EXE" and its catalogue: 80 raw resources at fixed absolute
// offsets behind the 46,064-byte executable part, no directory of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kirna {

// The place of one resource: absolute byte offset from the start of the file, and length.
struct ResourceRef {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// A picture: its 307,200 pixel bytes and, right behind them, its 768-byte palette.
struct PictureRef {
  uint32_t pixels = 0;
  uint32_t palette = 0;
};

enum class ResourceKind { kPicturePixels, kPalette, kModule, kArticle, kTextScreen, kFont };

struct CatalogueEntry {
  int number;  // 1..80, file order
  uint32_t offset;
  uint32_t length;
  ResourceKind kind;
  const char* id;  // a picture's pixels and palette share one id
};

inline constexpr uint32_t kContentStart = 46064;         // everything before is the program
inline constexpr uint32_t kResourceFileSize = 4698996;  // the end of FONT_SMALL
inline constexpr uint32_t kPictureBytes = 640 * 480;
inline constexpr uint32_t kPaletteBytes = 768;
inline constexpr uint32_t kTextScreenBytes = 4000;
inline constexpr uint32_t kFontBytes = 4096;

extern const std::array<CatalogueEntry, 80> ResourceCatalogue;

// The entry of `id` of the given kind (pictures have a pixel and a palette entry), or null.
const CatalogueEntry* FindResource(std::string_view id, ResourceKind kind);
// The entry holding `id`'s main data (pixels for a picture), or null.
const CatalogueEntry* FindResource(std::string_view id);
const char* KindName(ResourceKind kind);

// Every resource by its id, as the magazine code names them.
namespace res {
inline constexpr PictureRef PIC_INTRO_1{46064, 353264};
inline constexpr PictureRef PIC_INTRO_2{354032, 661232};
inline constexpr PictureRef PIC_EXIT{662000, 969200};
inline constexpr ResourceRef MOD_SONG_1{969968, 25064};
inline constexpr ResourceRef MOD_SONG_2{995032, 118872};
inline constexpr ResourceRef MOD_SONG_3{1113904, 144348};
inline constexpr ResourceRef MOD_SONG_4{1258252, 184220};
inline constexpr ResourceRef MOD_SONG_5{1442472, 298676};
inline constexpr ResourceRef TXT_INTRO{1741148, 13280};
inline constexpr ResourceRef TXT_MAIN_6{1754428, 11520};
inline constexpr ResourceRef TXT_S1_4{1765948, 14560};
inline constexpr ResourceRef TXT_S1_1{1780508, 12640};
inline constexpr ResourceRef TXT_S1_6{1793148, 16000};
inline constexpr ResourceRef TXT_S1_7{1809148, 14560};
inline constexpr ResourceRef TXT_S1_8{1823708, 15200};
inline constexpr ResourceRef TXT_S1_3{1838908, 15520};
inline constexpr ResourceRef TXT_S1_5{1854428, 20480};
inline constexpr ResourceRef TXT_S1_2{1874908, 19040};
inline constexpr ResourceRef TXT_S2_2{1893948, 13280};
inline constexpr ResourceRef TXT_S2_1{1907228, 13120};
inline constexpr ResourceRef TXT_S2_3{1920348, 14080};
inline constexpr ResourceRef TXT_S2_4{1934428, 14880};
inline constexpr ResourceRef TXT_S2_6{1949308, 15840};
inline constexpr ResourceRef TXT_S2_5{1965148, 16000};
inline constexpr ResourceRef TXT_S3_14{1981148, 9440};
inline constexpr ResourceRef TXT_S3_10{1990588, 11520};
inline constexpr ResourceRef TXT_S3_7{2002108, 11040};
inline constexpr ResourceRef TXT_S3_16{2013148, 11520};
inline constexpr ResourceRef TXT_S3_13{2024668, 12640};
inline constexpr ResourceRef TXT_S3_4{2037308, 13120};
inline constexpr ResourceRef TXT_S3_3{2050428, 14240};
inline constexpr ResourceRef TXT_S3_17{2064668, 13440};
inline constexpr ResourceRef TXT_S3_15{2078108, 15360};
inline constexpr ResourceRef TXT_S3_12{2093468, 16960};
inline constexpr ResourceRef TXT_S3_5{2110428, 17440};
inline constexpr ResourceRef TXT_S3_6{2127868, 17280};
inline constexpr ResourceRef TXT_S3_9{2145148, 16000};
inline constexpr ResourceRef TXT_S3_1{2161148, 17440};
inline constexpr ResourceRef TXT_S3_2{2178588, 22240};
inline constexpr ResourceRef TXT_S3_8{2200828, 19520};
inline constexpr ResourceRef TXT_S3_11{2220348, 17920};
inline constexpr ResourceRef TXT_S4_1{2238268, 14400};
inline constexpr ResourceRef TXT_S4_3{2252668, 22080};
inline constexpr ResourceRef TXT_S4_2{2274748, 20320};
inline constexpr ResourceRef TXT_S4_4{2295068, 19520};
inline constexpr ResourceRef TXT_S4_5{2314588, 18080};
inline constexpr ResourceRef TXT_S4_7{2332668, 20800};
inline constexpr ResourceRef TXT_S4_8{2353468, 20480};
inline constexpr ResourceRef TXT_S4_6{2373948, 25760};
inline constexpr ResourceRef TXT_S4_9{2399708, 27040};
inline constexpr ResourceRef TXT_S4_10{2426748, 25120};
inline constexpr ResourceRef TXT_S4_11{2451868, 20480};
inline constexpr ResourceRef TXT_S4_12{2472348, 17600};
inline constexpr ResourceRef TXT_CLOSING{2489948, 17080};
inline constexpr ResourceRef SCR_MAIN{2507028, 4000};
inline constexpr ResourceRef SCR_SECTION_1{2511028, 4000};
inline constexpr ResourceRef SCR_SECTION_2{2515028, 4000};
inline constexpr ResourceRef SCR_SECTION_3{2519028, 4000};
inline constexpr ResourceRef SCR_SECTION_4{2523028, 4000};
inline constexpr ResourceRef SCR_SECTION_5{2527028, 4000};
inline constexpr ResourceRef SCR_OPTIONS{2531028, 4000};
inline constexpr PictureRef PIC_GALLERY_1{2535028, 2842228};
inline constexpr PictureRef PIC_GALLERY_2{2842996, 3150196};
inline constexpr PictureRef PIC_GALLERY_3{3150964, 3458164};
inline constexpr PictureRef PIC_GALLERY_4{3458932, 3766132};
inline constexpr PictureRef PIC_GALLERY_5{3766900, 4074100};
inline constexpr PictureRef PIC_GALLERY_6{4074868, 4382068};
inline constexpr PictureRef PIC_GALLERY_7{4382836, 4690036};
inline constexpr ResourceRef FONT_NORMAL{4690804, 4096};
inline constexpr ResourceRef FONT_SMALL{4694900, 4096};
}  // namespace res

}  // namespace kirna
