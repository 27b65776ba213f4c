/*
 * Measures how far virtual and real time have each moved from a shared pair of origins and turns
 * the difference into a sleep.
 */
#include "host/common/wall_clock_pacer.h"

namespace host {

int64_t WallClockPacer::Ahead_us(uint64_t virtual_us, int64_t real_us) {
  if (!started_) Restart(virtual_us, real_us);
  return int64_t(virtual_us - virtual_origin_us_) - (real_us - real_origin_us_);
}

int64_t WallClockPacer::SleepFor_us(uint64_t virtual_us, int64_t real_us) {
  const int64_t ahead = Ahead_us(virtual_us, real_us);
  if (ahead < -kLagLimit_us) {
    Restart(virtual_us, real_us);
    return 0;
  }
  // With virtual time 50000 and real time 38000 past their origins, the lead is 12000, so a
  // changing screen sleeps all 12000.
  return ahead > Lead_us(real_us) ? ahead : 0;
}

void WallClockPacer::Restart(uint64_t virtual_us, int64_t real_us) {
  started_ = true;
  virtual_origin_us_ = virtual_us;
  real_origin_us_ = real_us;
}

}  // namespace host
