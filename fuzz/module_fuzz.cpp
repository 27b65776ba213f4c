// libFuzzer harness: arbitrary bytes as a module file, loaded through DOS, then played
// by the sequencer and the mixer. Under ASan and UBSan any read outside memory the
// player owns, or any overflow, stops the run; what a load took must come back to DOS.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/services.h"

namespace {

class QuietHost : public platform::Host {
 public:
  void ConsoleOutput(std::string_view) override {}
};

platform::Pc* Machine() {
  static QuietHost host;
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

}  // namespace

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
    uint8_t out[1024];
    // About 3 seconds: enough rows for jumps, breaks and tempo changes to interact.
    for (int i = 0; i < 48; ++i) kirna::GetSamples(out, sizeof out);
  }
  kirna::FreeModule();
  if (pc->dos().LargestFree() != freeBefore || pc->dos().open_files() != 0) {
    std::fprintf(stderr, "the load did not give back what it took\n");
    std::abort();
  }
  return 0;
}
