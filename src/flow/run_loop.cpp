#include "flow/run_loop.h"

#include <cstring>

#include "resources/catalogue.h"
#include "flow/menu_tree.h"
#include "flow/options.h"
#include "resources/resource_file.h"
#include "music/music.h"
#include "picture/picture_viewer.h"
#include "platform/services.h"
#include "textui/article_viewer.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {

RunState runState = FirstRun;
uint8_t currentSong = 2;
uint8_t soundOff = 0;
platform::FarPtr previousTickVector;

namespace {

constexpr uint32_t kSongModules[5] = {res::MOD_SONG_1.offset, res::MOD_SONG_2.offset, res::MOD_SONG_3.offset,
                                      res::MOD_SONG_4.offset, res::MOD_SONG_5.offset};
constexpr uint16_t kStackBytes = 1536;

// True from the hook of the timer tick to the next StopMusic. The missing-file exit can
// come while nothing plays (a failed module load meets the missing file again in its font
// load); then there is no tick vector to put back and no output to stop.
bool music_playing = false;

void ShrinkProgramBlock() {
  // The block keeps the program segment prefix, the load image and the stack; the rest
  // of memory goes back to DOS, from which the module's blocks are later allocated.
  const uint16_t psp = platform::ProgramSegment();
  const uint16_t top = uint16_t(platform::StackSegment() + (kStackBytes + 15) / 16);
  platform::DosResize(psp, uint16_t(top - psp));
}

[[noreturn]] void ExitSequence() {
  ShowPicture(res::PIC_EXIT.pixels, res::PIC_EXIT.palette);
  autoScroll = 1;
  ViewArticle(res::TXT_CLOSING);
  SetTextMode();
  StopMusic();
  fontMode = Normal;
  SetTextMode();  // DOS gets text mode 3 back with the Normal glyphs
  platform::DosExit(0);
}

// Steps 3 to 9 of the start-up sequence; Restart then branches on runState.
void FromRestartPoint() {
  // A restart always comes with SongChanged or Exiting: FirstRun means the start from DOS.
  if (runState == FirstRun) {
    ShrinkProgramBlock();
    if (CommandTailSaysNoSound()) soundOff = 1;
  }
  if (!soundOff) DetectSoundBlaster();
  moduleOffset = kSongModules[currentSong - 1];
  if (!soundOff) {
    LoadModule("KIRNA.EXE");
    if (loadError != 0) {
      FreeModule();
      fontMode = Normal;
      SetTextMode();
      platform::DosPrint("Error loading Module file.\n\r$");
      platform::DosExit(2);  // a failure, reported as one
    }
  }
  mixRate = 16000;
  if (!soundOff) {
    StartPlaying();
    // Hook the timer tick: one 32-bit store, so a tick never meets half a vector.
    previousTickVector = platform::GetVector(0x1C);
    platform::SetVector(0x1C, platform::HandlerAddress(TimerTickHandler));
    music_playing = true;
  }
}

void FirstRunSequence() {
  SaveStartupPalette();
  ShowPicture(res::PIC_INTRO_1.pixels, res::PIC_INTRO_1.palette);
  ShowPicture(res::PIC_INTRO_2.pixels, res::PIC_INTRO_2.palette);
  autoScroll = 0;
  ViewArticle(res::TXT_INTRO);
  MenuLoop(0);
  StopMusic();
  currentSong = 3;  // the exit plays song 3, whatever played before
  runState = Exiting;
  Restart();
}

}  // namespace

bool CommandTailSaysNoSound() {
  const uint8_t* psp = platform::Memory(platform::ProgramSegment(), 0);
  return std::memcmp(psp + 0x82, "nosb", 4) == 0;
}

void StopMusic() {
  if (soundOff || !music_playing) return;
  music_playing = false;
  platform::SetVector(0x1C, previousTickVector);
  StopPlaying();
  FreeModule();
}

void Restart() {
  FromRestartPoint();
  switch (runState) {
    case SongChanged:
      return;  // the options screen carries on with its redraw
    case Exiting:
      ExitSequence();  // does not return
    case FirstRun:
      FirstRunSequence();
      return;
  }
}

void ProgramMain() {
  SetUpProgram();
  platform::MouseReset();  // the answer is not used
  runState = FirstRun;
  currentSong = 2;
  soundOff = 0;
  Restart();
  platform::DosExit(0);
}

void SetUpProgram() {
  SetUpResourceFile(StopMusic);
  SetUpMenu(OptionsScreen);
  ResetFader();
  ResetTextMode();
  runState = FirstRun;
  currentSong = 2;
  soundOff = 0;
  previousTickVector = {};
  music_playing = false;
  autoScroll = 0;
  windowGranularity = 0;
}

}  // namespace kirna
