// libFuzzer harness: arbitrary bytes as a module file, loaded through DOS, then played
// by the sequencer and the mixer through the whole song and past its restart
// (support/play_module_once.h, shared with the corpus test). Under ASan and UBSan any read
// outside memory the player owns, or any overflow, stops the run; what a load took must
// come back to DOS.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/services.h"
#include "support/play_module_once.h"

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
    testing_support::GiveDosTheMemoryAboveTheProgram();
    return machine;
  }();
  return pc;
}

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
  Machine();
  if (!testing_support::PlayModuleOnce(data, size).gave_back) {
    std::fprintf(stderr, "the load did not give back what it took\n");
    std::abort();
  }
  return 0;
}
