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
#include "support/machine_fixture.h"
#include "support/resource_fixture.h"

namespace testing_support {

// The machine fixture with the test card as KIRNA.EXE in the current directory.
class ScreenTest : public MachineTest {
 protected:
  static constexpr uint64_t kMs = 1000;

  // A screen that never returns runs into this instead of hanging the test.
  ScreenTest() { host_.deadline_us = 300'000'000; }
  void TearDown() override;
  // A new machine with the program's globals as DOS starts it, sound off, and the
  // start-up palette taken from the DAC as the first run does.
  void Boot(platform::PcConfig config) override;

  // Input and probes at absolute virtual times.
  void Key(uint64_t at_us, uint16_t code, uint64_t hold_us = 40 * kMs);
  void Mouse(uint64_t at_us, int dx, int dy);
  void Buttons(uint64_t at_us, uint8_t buttons);
  // A probe whose time never comes (the screen returned early) fails the test.
  void Probe(uint64_t at_us, RecordingHost::Action action);
  // Called at every BIOS microsecond wait (INT 15h AH=86h), before the wait runs.
  void OnEveryWait(std::function<void(platform::Pc&, uint32_t wait_us)> watch);

  uint8_t* TextMemory();
  // Bytes of the test card file.
  static std::vector<uint8_t> CardBytes(uint32_t offset, uint32_t length);
  // The 25 visible rows as plain text (code page 437 bytes; the ASCII labels read as is).
  std::string VisibleRow(int row);

  TempDirectory dir_;
  std::function<void(platform::Pc&, uint32_t)> wait_watch_;
  int probes_pending_ = 0;
};

}  // namespace testing_support
