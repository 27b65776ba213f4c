#include "flow/options.h"

#include "resources/resource_file.h"
#include "flow/run_loop.h"
#include "platform/services.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {
namespace {

constexpr const char* kSongTitles[5] = {"Orbital Drift$", "Night Bus$", "Monolith$", "Glasswork$", "Tide$"};
constexpr const char* kFontNames[3] = {"Normal$", "Crunched$", "Small$"};

void PrintAt(uint8_t row, uint8_t column, const char* text) {
  platform::SetCursorPosition(row, column);
  platform::DosPrint(text);
}

}  // namespace

const char* SongTitle(int song) { return kSongTitles[(song - 1) % 5]; }
const char* FontModeName(int mode) { return kFontNames[mode <= 1 ? 0 : mode == 2 ? 1 : 2]; }

void ResumeOptions() {
  // Reading the whole screen before each print clears what a longer title left behind.
  ReadResource(res::SCR_OPTIONS.offset, 4000, platform::FarPtr{0, platform::kTextSegment});
  PrintAt(13, 40, SongTitle(currentSong));
  PrintAt(17, 40, FontModeName(fontMode));
  if (FadeLevel == 0) FadeInText();
}

void OptionsScreen(ResourceRef menuScreen) {
  const uint32_t menu_screen_offset = menuScreen.offset;  // kept across song changes
  FadeOut();  // with the wait in force: 1 us a step, coming from the menu's loop
  FadeLevel = 0;
  for (;;) {
    ResumeOptions();
    // Wait for a key and act on its scan code; other keys are ignored.
    for (;;) {
      const uint8_t code = uint8_t(platform::BiosReadKey() >> 8);
      if (code == platform::kScanEsc) {
        FadeOut();
        ReadResource(menu_screen_offset, 4000, platform::FarPtr{0, platform::kTextSegment});
        FadeInText();
        return;
      }
      if (code == platform::kScanLeftBracket || code == platform::kScanRightBracket) {
        fontMode = int8_t(code == platform::kScanLeftBracket ? fontMode - 1 : fontMode + 1);
        if (fontMode == 0) fontMode = 3;
        if (fontMode == 4) fontMode = 1;
        ApplyFontMode();
        break;  // redraw, without a fade: FadeLevel is 64
      }
      const bool previous = code == platform::kScanMinus || code == platform::kScanKeypadMinus;
      const bool next = code == platform::kScanEquals || code == platform::kScanKeypadPlus;
      if (previous || next) {
        int song = previous ? currentSong - 1 : currentSong + 1;
        if (song == 0) song = 5;
        if (song == 6) song = 1;
        StopMusic();
        currentSong = uint8_t(song);
        runState = SongChanged;
        // The restart loads and starts the new song and comes back here, where the screen
        // is redrawn with the new title (ResumeOptions) without a fade.
        Restart();
        break;
      }
    }
  }
}

}  // namespace kirna
