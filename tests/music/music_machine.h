// A virtual PC for the music tests: the recording host of tests/support, a scratch current
// directory for module files, and the program's memory block
// shrunk as the run loop does it, so that DOS has memory to give.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/services.h"
#include "support/machine_fixture.h"
#include "support/play_module_once.h"

namespace kirna::testing {

class MusicMachine {
 public:
  explicit MusicMachine(platform::PcConfig config = {}) {
    directory_ = std::filesystem::temp_directory_path() /
                 ("kirna-music-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(directory_);
    previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    pc = std::make_unique<platform::Pc>(config, &host);
    platform::SetCurrentPc(pc.get());
    testing_support::GiveDosTheMemoryAboveTheProgram();
  }
  ~MusicMachine() {
    platform::SetCurrentPc(nullptr);
    pc.reset();
    std::filesystem::current_path(previous_directory_);
    std::filesystem::remove_all(directory_);
  }

  // Writes `module` at `offset` of `name`, the bytes before it filled with a pattern
  // that no module field would take for its own.
  void WriteFile(const std::string& name, const std::vector<uint8_t>& module, uint32_t offset = 0) {
    std::vector<uint8_t> file(offset, 0);
    for (uint32_t i = 0; i < offset; ++i) file[i] = uint8_t(0xE5 ^ i);
    file.insert(file.end(), module.begin(), module.end());
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  }

  uint16_t LargestFree() { return pc->dos().LargestFree(); }

  testing_support::RecordingHost host;
  std::unique_ptr<platform::Pc> pc;

 private:
  static inline int counter_ = 0;
  std::filesystem::path directory_;
  std::filesystem::path previous_directory_;
};

}  // namespace kirna::testing
