#include "platform/pit.h"

#include "platform/services.h"

namespace platform {

Pit::Pit(Pc& pc) : pc_(pc) {
  // The BIOS timer interrupt: count the tick, roll over at midnight, call INT 1Ch, then
  // end the interrupt, as the PC BIOS does.
  pc.WriteVector(0x08, pc.InstallBiosRoutine([this](Regs&) { BiosTimerInterrupt(); }));
  pc.WriteVector(0x1C, pc.InstallBiosRoutine([](Regs&) {}));  // default: nothing hangs here
  pc.Poke32(0x400 + kTickCountOffset, pc.config().start_ticks % kTicksPerDay);
}

uint64_t Pit::next_event_us() const { return TickTime_us(ticks_raised_ + 1); }

void Pit::Advance(uint64_t now_us) {
  while (TickTime_us(ticks_raised_ + 1) <= now_us) {
    ++ticks_raised_;
    pc_.RaiseIrq(0);
  }
}

void Pit::BiosTimerInterrupt() {
  const uint32_t address = 0x400 + kTickCountOffset;
  uint32_t ticks = pc_.Peek32(address) + 1;
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    pc_.Poke8(0x470, 1);  // midnight flag, read and cleared by DOS
  }
  pc_.Poke32(address, ticks);
  Regs none;
  pc_.Int(0x1C, none);
  pc_.Out(0x20, 0x20);
}

}  // namespace platform
