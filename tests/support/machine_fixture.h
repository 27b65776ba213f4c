// A virtual PC for a test, with a host that records what the machine shows and prints.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/services.h"

namespace testing_support {

// Keeps everything the machine prints and plays, and counts its retraces.
class RecordingHost : public platform::Host {
 public:
  struct Chunk {
    uint64_t time_us;
    size_t count;
    uint32_t rate_hz;
  };
  void OnConsoleOutput(std::string_view utf8) override { console += utf8; }
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override {
    sound.insert(sound.end(), bytes, bytes + count);
    sound_rate_hz = rate_hz;
    chunks.push_back(Chunk{time_us, count, rate_hz});
  }
  void OnVerticalRetrace(platform::Pc&) override { ++retraces; }
  std::string console;
  std::vector<uint8_t> sound;
  std::vector<Chunk> chunks;  // each call of OnSound
  uint32_t sound_rate_hz = 0;
  int retraces = 0;
};

// Owns a machine and makes it the current one for the magazine code.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(platform::PcConfig{}); }
  void TearDown() override { platform::SetCurrentPc(nullptr); }
  void Boot(platform::PcConfig config);
  platform::Pc& pc() { return *pc_; }

  RecordingHost host_;
  std::unique_ptr<platform::Pc> pc_;
};

}  // namespace testing_support
