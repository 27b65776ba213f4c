// libFuzzer harness: arbitrary bytes as a module file, loaded through DOS, then played
// by the sequencer and the mixer through the whole song and past its restart. Under ASan and UBSan any read outside memory the
// player owns, or any overflow, stops the run; what a load took must come back to DOS.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/services.h"

namespace {

platform::Pc* Machine() {
  static platform::Host host;
  static platform::Pc* pc = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("kirna-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    platform::PcConfig config;
    config.sb_port = 0;
    auto* machine = new platform::Pc(config, &host);
    platform::SetCurrentPc(machine);
    platform::Regs r;
    r.ax = 0x4A00;
    r.es = machine->psp_segment();
    r.bx = uint16_t(machine->stack_segment() + machine->stack_pointer() / 16 - machine->psp_segment());
    platform::Int86(0x21, r);
    return machine;
  }();
  return pc;
}

// A bound for a song that never ends its rows (jumps back, or a song length of 0): about
// 6 seconds of output.
constexpr uint32_t kMostSamples = 96 * 1024;

}  // namespace

// The harness works in a scratch folder of its own (DOS opens names in the current
// directory only), so the paths libFuzzer is given are made absolute before it moves
// there: a corpus or an artifact prefix named relative to where it was started.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> kept;
  static std::vector<char*> arguments;
  kept.reserve(size_t(*argc));
  const std::string cwd = std::filesystem::current_path().string() + "/";
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i > 0 && !a.empty() && a[0] != '-' && a[0] != '/') {
      a = cwd + a;
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs="}) {
        const std::string f = flag;
        if (a.rfind(f, 0) == 0 && a.size() > f.size() && a[f.size()] != '/') a = f + cwd + a.substr(f.size());
      }
    }
    kept.push_back(a);
  }
  for (std::string& a : kept) arguments.push_back(a.data());
  arguments.push_back(nullptr);
  *argv = arguments.data();
  Machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Pc* pc = Machine();
  const uint16_t freeBefore = pc->dos().LargestFree();
  std::ofstream("FUZZ.MOD", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  kirna::moduleOffset = 0;
  kirna::LoadModule("FUZZ.MOD");
  if (kirna::loadError == 0) {
    kirna::mixRate = 16000;
    kirna::InitPlayer();
    kirna::InitMixer();
    // Reach: at the program's own pace three seconds end inside the first pattern. The
    // first two bytes of the song name, which the player never reads, set the speed (1
    // or 2 ticks a row) and a short tick (4 to 19 samples), so that the whole order list
    // plays, with its breaks, jumps and tempo changes, to the end of the song and on
    // past the restart. The module's own F commands still change both as they would.
    kirna::PlayerState.speed = uint8_t(1 + (size > 0 ? data[0] & 1 : 0));
    kirna::PlayerState.tickCounter = kirna::PlayerState.speed;
    kirna::PlayerState.samplesPerTick = uint16_t(4 + (size > 1 ? data[1] % 16 : 0));
    const uint32_t rows = (uint32_t(std::min<uint8_t>(kirna::ModuleData.songLength, 128)) + 1) * 64 + 1;
    uint8_t out[256];
    for (uint32_t samples = 0; kirna::PlayerState.rowsPlayed < rows && samples < kMostSamples; samples += sizeof out)
      kirna::GetSamples(out, sizeof out);
  }
  kirna::FreeModule();
  if (pc->dos().LargestFree() != freeBefore || pc->dos().open_files() != 0) {
    std::fprintf(stderr, "the load did not give back what it took\n");
    std::abort();
  }
  return 0;
}
