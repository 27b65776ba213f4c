// The options screen over a menu: "+" and "-" through the five songs, "[" and "]" through
// the three fonts, everything else ignored; song changes restart without unwinding and
// come back without a fade; Esc returns to the menu on the same item. Sound is off.
#include <map>
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "flow/menu_tree.h"
#include "flow/options.h"
#include "flow/run_loop.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/fader.h"
#include "textui/menu.h"
#include "textui/text_mode.h"

namespace {

using testing_support::ScreenTest;

// Presses keys on the options screen through scheduled input and reads the screen from probes.
// Everything is scheduled first, because RunMenu blocks and the keys and probes run inside it as
// virtual time passes. After it returns, the globals it shares with the options screen,
// currentSong and fontMode, are compared with the expected state. The parameterised test takes one
// key per KeyCase, while the second test presses one key four times and counts waits to tell where
// fades happen.
constexpr uint16_t kF1 = 0x3B, kEsc = 0x01, kEnter = 0x1C;

class OptionsTest : public ScreenTest {
 protected:
  // Section menu 3 with the bar on item 12, in its second column.
  kirna::MenuSpec Menu() {
    kirna::MenuSpec spec = kirna::MenuTree(3).spec;
    spec.selection = 12;
    return spec;
  }
  // The 14 cells from column 40 of a row (the longest title and a blank), as text.
  std::string Field(int row) { return VisibleRow(row).substr(40, 14); }
  // Needs at most 14 characters, since the subtraction is unsigned and would wrap. "Tide" gets ten
  // blanks, so leftovers of a longer title in the field make the comparison fail.
  static std::string Padded(const std::string& s) { return s + std::string(14 - s.size(), ' '); }
  // The glyphs in the adapter are those of a font resource.
  bool ShowsFont(kirna::ResourceRef font) {
    const std::vector<uint8_t> glyphs = CardBytes(font.offset, kirna::kFontBytes);
    for (int n = 0; n < 256; ++n)
      for (int r = 0; r < 16; ++r)
        if (pc().vga().font_plane()[n * 32 + r] != glyphs[n * 16 + r]) return false;
    return true;
  }
  int Grey() { return pc().vga().dac()[7 * 3]; }
};

struct KeyCase {
  const char* name;
  int song, font;
  uint16_t key;
  int new_song, new_font;
  const char* title;
  const char* font_name;
};

class OptionsKeys : public OptionsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OptionsKeys, StepSongsAndFontsWithWrapAround) {
  const KeyCase& c = GetParam();
  kirna::currentSong = uint8_t(c.song);
  kirna::fontMode = int8_t(c.font);
  // A settled screen is expected one step below the start-up palette value; a probe that lands in
  // a fade reads something else.
  const int grey = kirna::StartupPalette[7 * 3] - 1;
  // The gaps leave room for the fades: a fade in is 129 waits of 3 ms, so F1 at 700 ms is done
  // near 1087 ms, and Esc at 1700 ms needs 64 + 129 waits, ending near 2279 ms.
  Key(700 * kMs, kF1);
  Key(1400 * kMs, c.key);
  Probe(1600 * kMs, [&](platform::Pc&) {
    EXPECT_EQ(Field(13), Padded(c.title));
    EXPECT_EQ(Field(17), Padded(c.font_name));
    EXPECT_EQ(Grey(), grey) << "redrawn without a fade";
    if (c.new_font == kirna::Normal) {
      EXPECT_TRUE(ShowsFont(kirna::res::FONT_NORMAL));
    }
    if (c.new_font == kirna::Small) {
      EXPECT_TRUE(ShowsFont(kirna::res::FONT_SMALL));
    }
  });
  Key(1700 * kMs, kEsc);
  Probe(2500 * kMs, [&](platform::Pc&) {  // the menu again, in the new glyphs
    EXPECT_EQ(VisibleRow(2).substr(4, 14), "Section menu 3");
    if (c.new_font == kirna::Normal) {
      EXPECT_TRUE(ShowsFont(kirna::res::FONT_NORMAL));
    }
    if (c.new_font == kirna::Small) {
      EXPECT_TRUE(ShowsFont(kirna::res::FONT_SMALL));
    }
  });
  Key(2600 * kMs, kEnter);
  kirna::MenuSpec spec = Menu();
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 12);
  EXPECT_EQ(kirna::currentSong, c.new_song);
  EXPECT_EQ(kirna::fontMode, c.new_font);
}

// Song keys must leave the font alone and bracket keys the song; the last four cases keep both.
// Songs wrap within 1 to 5 and fonts within 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsKeys,
    ::testing::Values(
        KeyCase{"PlusOnSong5", 5, 3, 0x0D, 1, 3, "Orbital Drift", "Small"},
        KeyCase{"MinusOnSong1", 1, 3, 0x0C, 5, 3, "Tide", "Small"},  // the longer title leaves no trace
        KeyCase{"KeypadPlus", 2, 3, 0x4E, 3, 3, "Monolith", "Small"},
        KeyCase{"KeypadMinus", 2, 3, 0x4A, 1, 3, "Orbital Drift", "Small"},
        KeyCase{"MainMinusOnSong4", 4, 1, 0x0C, 3, 1, "Monolith", "Normal"},
        KeyCase{"RightBracketOnSmall", 2, 3, 0x1B, 2, 1, "Night Bus", "Normal"},
        KeyCase{"LeftBracketOnNormal", 2, 1, 0x1A, 2, 3, "Night Bus", "Small"},
        KeyCase{"RightBracketOnNormal", 2, 1, 0x1B, 2, 2, "Night Bus", "Crunched"},
        KeyCase{"LeftBracketOnCrunched", 2, 2, 0x1A, 2, 1, "Night Bus", "Normal"},
        KeyCase{"EnterDoesNothing", 2, 3, 0x1C, 2, 3, "Night Bus", "Small"},
        KeyCase{"UpDoesNothing", 2, 3, 0xE048, 2, 3, "Night Bus", "Small"},
        KeyCase{"SpaceDoesNothing", 2, 3, 0x39, 2, 3, "Night Bus", "Small"},
        KeyCase{"LetterDoesNothing", 2, 3, 0x1E, 2, 3, "Night Bus", "Small"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, SongChangesComeBackWithoutAFadeAndEscReturnsToTheSameItem) {
  const int grey = kirna::StartupPalette[7 * 3] - 1;
  // The 3,000-us fade waits, by where they happen.
  std::map<std::string, int> fade_waits;
  // The watcher runs before the wait, so the time it reads is the wait's start, and the key times
  // serve as borders between the phases.
  OnEveryWait([&](platform::Pc& pc, uint32_t wait_us) {
    if (wait_us == 3000) {
      const uint64_t t = pc.now_us();
      ++fade_waits[t < 700 * kMs ? "menu in" : t < 1400 * kMs ? "options in" : t < 2100 * kMs ? "songs" : "back"];
    } else if (wait_us != 1) {
      ADD_FAILURE() << "a wait of " << wait_us << " us";
    }
  });
  Key(700 * kMs, kF1);
  // Starting from song 2, four presses give 3, 4, 5 and then 1 by wrapping.
  const char* titles[] = {"Monolith", "Glasswork", "Tide", "Orbital Drift"};
  for (int i = 0; i < 4; ++i) {
    Key((1400 + 150 * i) * kMs, 0x0D);
    // Probes fall 20 to 140 ms after each key, the last 10 ms before the next one. The loop
    // counters are captured by value because the probes run long after the loop has ended.
    for (int j = 1; j <= 7; ++j)  // never dark in between
      Probe((1400 + 150 * i + 20 * j) * kMs, [&, i, j](platform::Pc&) {
        EXPECT_EQ(Grey(), grey);
        if (j == 7) {
          EXPECT_EQ(Field(13), Padded(titles[i]));
        }
      });
  }
  Key(2100 * kMs, kEsc);
  Probe(2900 * kMs, [&](platform::Pc&) {
    SCOPED_TRACE("back in the menu");
    // The selection counts items from 1 and this index from 0, so 11 is item 12.
    const kirna::BarPlace bar = kirna::PlaceOfItem(Menu(), 11);
    for (int column = 0; column < 80; ++column) {
      const bool on_bar = column >= bar.column && column < bar.column + 23;
      // The odd byte of each cell is its attribute, whose high four bits hold the background: 1
      // under the bar, 0 elsewhere on the row.
      EXPECT_EQ(TextMemory()[(bar.row * 80 + column) * 2 + 1] >> 4, on_bar ? 1 : 0) << "column " << column;
    }
    EXPECT_EQ(Grey(), grey);
  });
  Key(3000 * kMs, kEnter);
  kirna::MenuSpec spec = Menu();
  kirna::RunMenu(spec);
  EXPECT_EQ(spec.selection, 12);
  EXPECT_EQ(kirna::currentSong, 1);
  EXPECT_EQ(kirna::runState, kirna::SongChanged);
  EXPECT_EQ(fade_waits["menu in"], 129);
  EXPECT_EQ(fade_waits["options in"], 129) << "the menu fades out at 1 us a step";
  // No wait in this phase means no map entry, and the lookup then creates one holding 0.
  EXPECT_EQ(fade_waits["songs"], 0);
  EXPECT_EQ(fade_waits["back"], 64 + 129 + 64) << "options out, menu in, menu out";
}

}  // namespace
