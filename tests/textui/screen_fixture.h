// A fresh machine per test that runs the magazine's screens on the test card, with input
// and probes scheduled at points of virtual time, and a look at every BIOS wait.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "support/resource_fixture.h"

namespace testing_support {

// Runs scheduled actions when virtual time reaches them. A screen that never returns
// runs into the deadline, which stops the run instead of hanging the test.
class ScheduledHost : public platform::Host {
 public:
  using Action = std::function<void(platform::Pc&)>;
  void At(uint64_t time_us, Action action) { actions_.emplace(time_us, std::move(action)); }
  void PollInput(platform::Pc& pc) override;
  uint64_t next_input_us() const override;

  uint64_t deadline_us = 300'000'000;

 private:
  std::multimap<uint64_t, Action> actions_;
};

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kMs = 1000;

  void SetUp() override { Boot(platform::PcConfig{}); }
  void TearDown() override;
  // A new machine with the program's globals as DOS starts it, sound off, and the
  // start-up palette taken from the DAC as the first run does.
  void Boot(platform::PcConfig config);
  platform::Pc& pc() { return *pc_; }

  // Input and probes at absolute virtual times.
  void Key(uint64_t at_us, uint16_t code, uint64_t hold_us = 40 * kMs);
  void Mouse(uint64_t at_us, int dx, int dy);
  void Buttons(uint64_t at_us, uint8_t buttons);
  // A probe whose time never comes (the screen returned early) fails the test.
  void Probe(uint64_t at_us, ScheduledHost::Action action);
  // Called at every BIOS microsecond wait (INT 15h AH=86h), before the wait runs.
  void OnEveryWait(std::function<void(platform::Pc&, uint32_t wait_us)> watch);

  uint8_t* TextMemory();
  // Bytes of the test card file.
  static std::vector<uint8_t> CardBytes(uint32_t offset, uint32_t length);
  // The 25 visible rows as plain text (code page 437 bytes; the ASCII labels read as is).
  std::string VisibleRow(int row);

  ScheduledHost host_;
  std::unique_ptr<platform::Pc> pc_;
  TempDirectory dir_;
  std::function<void(platform::Pc&, uint32_t)> wait_watch_;
  int probes_pending_ = 0;
};

}  // namespace testing_support
