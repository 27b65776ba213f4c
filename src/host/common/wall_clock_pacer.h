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
  // While the screen has not changed for kStillAfter_us the program is only polling: the
  // lead grows to kStillLead_us, fewer wake-ups with nothing to show out of step. While
  // frames change, kLead_us keeps them evenly spaced.
  static constexpr int64_t kStillLead_us = 40000;
  static constexpr int64_t kStillAfter_us = 300000;

  // How far virtual time `virtual_us` is ahead of real time `real_us` (negative: behind).
  // The first call starts the clock.
  int64_t Ahead_us(uint64_t virtual_us, int64_t real_us);
  // How long to sleep now: the whole lead once it passes Lead_us, else 0. A lag past
  // kLagLimit_us starts the clock again from here.
  int64_t SleepFor_us(uint64_t virtual_us, int64_t real_us);
  // The host showed a changed picture at real time `real_us`; the host's real clock starts
  // at 0 with it, so the first kStillAfter_us count as changing.
  void ScreenChanged(int64_t real_us) { screen_changed_us_ = real_us; }
  bool ScreenStill(int64_t real_us) const { return real_us - screen_changed_us_ > kStillAfter_us; }
  int64_t Lead_us(int64_t real_us) const { return ScreenStill(real_us) ? kStillLead_us : kLead_us; }
  // Virtual `virtual_us` is real `real_us` from here on (the sound card paced meanwhile).
  void Restart(uint64_t virtual_us, int64_t real_us);

 private:
  bool started_ = false;
  uint64_t virtual_origin_us_ = 0;
  int64_t real_origin_us_ = 0;
  int64_t screen_changed_us_ = 0;
};

}  // namespace host
