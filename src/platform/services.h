// The platform as the magazine code calls it: INT services, ports, the interrupt flag,
// vectors and memory of the one machine the program runs on.
#pragma once

#include <cstdint>

#include "platform/pc.h"
#include "platform/pit.h"
#include "platform/regs.h"
#include "platform/scan_codes.h"
#include "platform/static_buffer.h"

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

// The calls below are the magazine's services by name. Each is one INT on the machine with
// the registers the program loaded for it, so its virtual cost and its safe point are
// those of the INT.

// --- DOS (INT 21h) ---
// Opens the file named at `name` (NUL-terminated, in emulated memory) read-only (3D00h).
// False when DOS refuses it.
bool DosOpen(FarPtr name, uint16_t* handle);
// Sets the read position to `offset` from the start (`from` 0), the current position (1)
// or the end (2) (42h). The new position is not looked at: a short file shows in the reads.
void DosSeek(uint16_t handle, uint32_t offset, uint8_t from = 0);
// Reads up to `count` bytes to `destination` (3Fh). False on an error status from DOS;
// else `bytes_read` (when given) has the count DOS moved.
bool DosRead(uint16_t handle, FarPtr destination, uint16_t count, uint16_t* bytes_read = nullptr);
void DosClose(uint16_t handle);  // 3Eh
// A block of `paragraphs` (48h); false when DOS has none that large.
bool DosAllocate(uint16_t paragraphs, uint16_t* segment);
void DosFree(uint16_t segment);  // 49h
// Shrinks or grows the block at `segment` to `paragraphs` (4Ah); false when DOS refuses.
bool DosResize(uint16_t segment, uint16_t paragraphs);
// Ends the program with `code` (4Ch). The one way out of it.
[[noreturn]] void DosExit(uint8_t code);
// The program's own place: its segment prefix and the segment of its stack.
uint16_t ProgramSegment();
uint16_t StackSegment();
// The segment of a host pointer into emulated memory (a block DOS gave out).
uint16_t SegmentOf(const uint8_t* address);

// A file read through DOS, as the resource file and the module loader read theirs: opened
// by name, read from positions set by a seek, closed. Only the handle is kept.
struct DosFile {
  uint16_t handle = 0;
  // Copies `name` (cut to fit, with its NUL) into `name_area`, where DOS can see it, and
  // opens it read-only; false when DOS refuses.
  bool Open(StaticBuffer& name_area, const char* name);
  void Seek(uint32_t offset, uint8_t from = 0) const { DosSeek(handle, offset, from); }
  bool Read(FarPtr destination, uint16_t count, uint16_t* bytes_read = nullptr) const {
    return DosRead(handle, destination, count, bytes_read);
  }
  void Close() const { DosClose(handle); }
};

// --- BIOS keyboard (INT 16h) ---
// Waits for a key and takes it from the buffer (00h): scan code in the high byte, the
// character in the low one.
uint16_t BiosReadKey();
// True when a key waits in the buffer, which keeps it (01h).
bool BiosKeyWaiting();

// --- BIOS wait (INT 15h) ---
void BiosWait(uint32_t microseconds);  // 86h

// --- mouse driver (INT 33h) ---
void MouseReset();  // 0000h; the answer is not used
void MouseShow();   // 0001h
void MouseHide();   // 0002h
// The buttons held (0003h): bit 0 left, bit 1 right.
uint16_t MouseButtons();
// The motion in mickeys since the last call (000Bh).
struct MouseMickeys {
  int16_t dx = 0, dy = 0;
};
MouseMickeys MouseMotion();

// --- video BIOS (INT 10h) ---
void SetVideoMode(uint8_t mode);  // 00h
// Loads the adapter's own 8x14 set into block 0 (1101h).
void LoadRomFont8x14();
// Loads 256 glyphs of 16 bytes each from `glyphs` into block 0 (1100h).
void LoadFont(FarPtr glyphs);
// Sets the cursor's start line to `start_line` (01h); the end line is not asked for.
void SetCursorStartLine(uint8_t start_line);
// Puts the cursor of page 0 at `row`, `column` (02h).
void SetCursorPosition(uint8_t row, uint8_t column);
// VESA: the mode information block of `mode` to `info` (4F01h); true when the BIOS
// answers 004Fh.
bool VesaModeInfo(uint16_t mode, FarPtr info);
bool VesaSetMode(uint16_t mode);  // 4F02h
// Moves window A to `position` in units of the window granularity (4F05h).
void VesaSetWindowA(uint16_t position);

// Well-known places.
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kGraphicsWindowSegment = 0xA000;
constexpr uint16_t kTickCountOffset = 0x006C;  // dword in the BIOS data area
constexpr uint32_t kTicksPerDay = Pit::kTicksPerDay;  // the count starts again at midnight

// The BIOS tick count, read from the data area as a program reads it (no INT, no cost).
inline uint32_t BiosTickCount() {
  return pc().Peek32((uint32_t(kBiosDataSegment) << 4) + kTickCountOffset);
}

}  // namespace platform
