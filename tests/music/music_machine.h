// A virtual PC for the music tests: a host that keeps what the card plays and what DOS
// prints, a scratch current directory for module files, and the program's memory block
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

namespace kirna::testing {

class RecordingHost : public platform::Host {
 public:
  struct Chunk {
    uint64_t time_us;
    size_t count;
    uint32_t rate_hz;
  };
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override {
    sound.insert(sound.end(), bytes, bytes + count);
    chunks.push_back(Chunk{time_us, count, rate_hz});
  }
  void OnConsoleOutput(std::string_view utf8) override { console += utf8; }

  std::vector<uint8_t> sound;
  std::vector<Chunk> chunks;
  std::string console;
};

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
    // Give DOS the memory beyond the program, as the run loop does before a load.
    platform::Regs r;
    r.ax = 0x4A00;
    r.es = pc->psp_segment();
    r.bx = uint16_t(pc->stack_segment() + 1536 / 16 - pc->psp_segment());
    platform::Int86(0x21, r);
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

  RecordingHost host;
  std::unique_ptr<platform::Pc> pc;

 private:
  static inline int counter_ = 0;
  std::filesystem::path directory_;
  std::filesystem::path previous_directory_;
};

}  // namespace kirna::testing
