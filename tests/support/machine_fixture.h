// A virtual PC for a test, with a host that records what the machine shows and prints.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/services.h"

namespace testing_support {

// Keeps everything the machine prints and plays, counts its retraces, and runs actions
// scheduled at points of virtual time (keys, mouse, probes). With a deadline, a run that
// never returns stops there instead of hanging the test.
class RecordingHost : public platform::Host {
 public:
  using Action = std::function<void(platform::Pc&)>;
  void At(uint64_t time_us, Action action) { actions_.emplace(time_us, std::move(action)); }
  void PollInput(platform::Pc& pc) override;
  uint64_t next_input_us() const override;
  uint64_t deadline_us = platform::kNever;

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

 private:
  std::multimap<uint64_t, Action> actions_;
};

// Owns a machine and makes it the current one for the magazine code.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(platform::PcConfig{}); }
  void TearDown() override { platform::SetCurrentPc(nullptr); }
  // A new machine in place of the old one.
  virtual void Boot(platform::PcConfig config);
  platform::Pc& pc() { return *pc_; }

  RecordingHost host_;
  std::unique_ptr<platform::Pc> pc_;
};

}  // namespace testing_support
