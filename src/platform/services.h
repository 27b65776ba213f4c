// The platform as the magazine code calls it: INT services, ports, the interrupt flag,
// vectors and memory of the one machine the program runs on.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace platform {

// The machine the program runs on. Set by the host before the program starts.
namespace detail {
extern Pc* current_pc;
[[noreturn]] void NoMachine();
}  // namespace detail
inline Pc& pc() {
  if (!detail::current_pc) [[unlikely]] detail::NoMachine();
  return *detail::current_pc;
}
void SetCurrentPc(Pc* machine);

inline void Int86(uint8_t vector, Regs& r) { pc().Int(vector, r); }
inline uint8_t InPort(uint16_t port) { return pc().In(port); }
inline void OutPort(uint16_t port, uint8_t value) { pc().Out(port, value); }
inline void DisableInterrupts() { pc().Cli(); }
inline void EnableInterrupts() { pc().Sti(); }
inline uint8_t* Memory(uint16_t segment, uint16_t offset) { return pc().At(segment, offset); }
inline FarPtr GetVector(uint8_t vector) { return pc().ReadVector(vector); }
inline void SetVector(uint8_t vector, FarPtr value) { pc().WriteVector(vector, value); }
// One pass of a busy loop that only reads memory (a variable an interrupt handler sets,
// the BIOS tick count): time passes to the next interrupt the loop may be waiting for,
// which is delivered, as passes of a microsecond each would have reached it.
inline void SpinPass() { pc().SpinPass(); }
inline FarPtr HandlerAddress(InterruptHandler handler) { return pc().AddressOf(handler); }

// Prints a "$"-terminated message with the DOS print service (INT 21h AH=09h), from a
// buffer in the program's data where DOS can see it.
void DosPrint(const char* text_with_dollar);

// Well-known places.
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kGraphicsWindowSegment = 0xA000;
constexpr uint16_t kTickCountOffset = 0x006C;  // dword in the BIOS data area

}  // namespace platform
