// Holds virtual time back to the wall clock, for the interactive hosts while no sound card
// paces them (with one playing, its device's queue is the clock). Plain arithmetic on
// microseconds: each host reads its own real clock and sleeps its own way.
#pragma once

#include <cstdint>

namespace host {

class WallClockPacer {
 public:
  // How far virtual time may run ahead before the host sleeps: the sleeps come in chunks
  // of about this length (some hundred wake-ups a second), not one a virtual millisecond.
  static constexpr int64_t kLead_us = 8000;
  // Further behind than this (a slow frame, a stopped process, a hidden browser tab) and
  // the clock starts again from now instead of racing to catch up.
  static constexpr int64_t kLagLimit_us = 100000;

  // How far virtual time `virtual_us` is ahead of real time `real_us` (negative: behind).
  // The first call starts the clock.
  int64_t Ahead_us(uint64_t virtual_us, int64_t real_us);
  // How long to sleep now: the whole lead once it passes `lead_us`, else 0. A lag past
  // kLagLimit_us starts the clock again from here. A host may allow a longer lead while
  // nothing on its screen moves (fewer wake-ups; nothing to show out of step).
  int64_t SleepFor_us(uint64_t virtual_us, int64_t real_us, int64_t lead_us = kLead_us);
  // Virtual `virtual_us` is real `real_us` from here on (the sound card paced meanwhile).
  void Restart(uint64_t virtual_us, int64_t real_us);

 private:
  bool started_ = false;
  uint64_t virtual_origin_us_ = 0;
  int64_t real_origin_us_ = 0;
};

}  // namespace host
