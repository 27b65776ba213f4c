// Channel 0 of the 8253 timer as the BIOS programs it: a divisor of 65,536 on the
// 1,193,182 Hz clock, raising IRQ 0 about 18.2 times a second. The BIOS handler on
// vector 08h counts the ticks at 0040h:006Ch and calls INT 1Ch.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace platform {

class Pit : public Device {
 public:
  static constexpr uint64_t kInputClock_hz = 1193182;
  static constexpr uint64_t kDivisor = 65536;
  static constexpr uint32_t kTicksPerDay = 0x1800B0;

  explicit Pit(Pc& pc);
  uint64_t next_event_us() const override;
  void Advance(uint64_t now_us) override;
  // Virtual time of timer interrupt number n (n = 1 is the first after power-on).
  static uint64_t TickTime_us(uint64_t n) { return n * kDivisor * 1000000 / kInputClock_hz; }
  uint64_t ticks_raised() const { return ticks_raised_; }

 private:
  void BiosTimerInterrupt();
  Pc& pc_;
  uint64_t ticks_raised_ = 0;
};

}  // namespace platform
