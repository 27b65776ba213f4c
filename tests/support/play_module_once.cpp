/*
 * Plays one module from disk until its rows run out, then checks that DOS has its memory and file
 * handles back.
 */
#include "support/play_module_once.h"

#include <algorithm>
#include <fstream>

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "platform/dos.h"
#include "platform/services.h"

namespace testing_support {

void GiveDosTheMemoryAboveTheProgram() {
  const platform::Pc& pc = platform::pc();
  // The end of the stack, rounded up to a whole paragraph: a stack pointer of 0x1001 adds 0x101
  // paragraphs.
  const uint16_t top = uint16_t(pc.stack_segment() + (pc.stack_pointer() + 15) / 16);
  platform::DosResize(pc.psp_segment(), uint16_t(top - pc.psp_segment()));
}

ModulePlay PlayModuleOnce(const uint8_t* bytes, size_t size) {
  platform::Dos& dos = platform::pc().dos();
  const uint16_t free_before = dos.LargestFree();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // loader opens it.
  std::ofstream("CASE.MOD", std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
  ModulePlay play;
  kirna::moduleOffset = 0;
  kirna::LoadModule("CASE.MOD");
  play.loaded = kirna::loadError == 0;
  if (play.loaded) {
    kirna::mixRate = 16000;
    kirna::InitPlayer();
    kirna::InitMixer();
    kirna::PlayerState.speed = uint8_t(1 + (size > 0 ? bytes[0] & 1 : 0));
    kirna::PlayerState.tickCounter = kirna::PlayerState.speed;
    kirna::PlayerState.samplesPerTick = uint16_t(4 + (size > 1 ? bytes[1] % 16 : 0));
    // The order list, one pattern more and one row: a songLength of 2 gives (2 + 1) * 64 + 1 = 193
    // rows.
    const uint32_t rows = (uint32_t(std::min<uint8_t>(kirna::ModuleData.songLength, 128)) + 1) * 64 + 1;
    uint8_t out[256];
    for (uint32_t samples = 0; kirna::PlayerState.rowsPlayed < rows && samples < kMostSamples; samples += sizeof out)
      kirna::GetSamples(out, sizeof out);
  }
  // Also runs after a failed load, so the check below covers that path too.
  kirna::FreeModule();
  play.gave_back = dos.LargestFree() == free_before && dos.open_files() == 0;
  return play;
}

}  // namespace testing_support
