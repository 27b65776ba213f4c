#include "resources/catalogue.h"

namespace kirna {

const std::array<CatalogueEntry, 80> ResourceCatalogue = {{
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

const CatalogueEntry* FindResource(std::string_view id, ResourceKind kind) {
  for (const CatalogueEntry& e : ResourceCatalogue)
    if (e.kind == kind && id == e.id) return &e;
  return nullptr;
}

const CatalogueEntry* FindResource(std::string_view id) {
  for (const CatalogueEntry& e : ResourceCatalogue)
    if (e.kind != ResourceKind::kPalette && id == e.id) return &e;
  return nullptr;
}

const char* KindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kPicturePixels: return "picture";
    case ResourceKind::kPalette: return "palette";
    case ResourceKind::kModule: return "module";
    case ResourceKind::kArticle: return "article";
    case ResourceKind::kTextScreen: return "text screen";
    case ResourceKind::kFont: return "font";
  }
  return "?";
}

}  // namespace kirna
