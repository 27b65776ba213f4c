// One module file through the loader, the sequencer and the mixer, as the fuzzer and the
// corpus test both play it: loaded through DOS from the current directory, played through
// the whole song and past its restart, freed again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_support {

// Shrinks the program's block to its load image and stack, as the run loop does at start-up,
// so that DOS has the rest to give to a module.
void GiveDosTheMemoryAboveTheProgram();

struct ModulePlay {
  bool loaded = false;     // loadError came back 0
  bool gave_back = false;  // DOS has as much memory as before and no file is open
};

// Writes `bytes` as "CASE.MOD" in the current directory of the current machine and plays
// it. The first two bytes of the song name, which the player never reads, set the speed
// (1 or 2 ticks a row) and a short tick (4 to 19 samples), so that the whole order list
// plays, with its breaks, jumps and tempo changes, in a few thousand samples; the module's
// own F commands still change both as they would. A song that never ends its rows stops
// after kMostSamples.
ModulePlay PlayModuleOnce(const uint8_t* bytes, size_t size);

// About 6 seconds of output at the program's rate.
inline constexpr uint32_t kMostSamples = 96 * 1024;

}  // namespace testing_support
