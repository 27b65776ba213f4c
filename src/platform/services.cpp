/*
 * Turns plain function calls into software interrupts on the current machine. A typical wrapper
 * fills a fresh Regs, whose unset registers are zero, passes it to Int86 and reads the answer back
 * from the same Regs. Failure shows as the carry flag in the DOS calls and as an AX other than
 * 004Fh in the VESA ones. SetCurrentPc has to run first, because every wrapper reaches the machine
 * through that one shared pointer.
 */
#include "platform/services.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/static_buffer.h"

namespace platform {
namespace detail {
Pc* current_pc = nullptr;

// Does not return, which lets pc() dereference the pointer right after its null check.
void NoMachine() {
  std::fputs("kirna: the program ran before its machine was set up\n", stderr);
  std::abort();
}
}  // namespace detail

// Stores the bare pointer without taking ownership, so the machine must outlive every call made
// through it.
void SetCurrentPc(Pc* machine) { detail::current_pc = machine; }

void DosPrint(const char* text_with_dollar) {
  // Every message of the program is shorter than the buffer; a longer one would lose its
  // "$", so it is cut and closed again.
  constexpr uint16_t kLongestMessage = 256;
  static StaticBuffer buffer(kLongestMessage, 1);
  // A 300-character message gives n = 255, which puts the closing "$" in the last byte, text[255].
  const size_t n = std::min<size_t>(std::strlen(text_with_dollar), kLongestMessage - 1);
  uint8_t* text = buffer.data();
  std::memcpy(text, text_with_dollar, n);
  text[n] = '$';
  const FarPtr at = buffer.address();
  Regs r;
  r.ax = 0x0900;
  r.ds = at.segment;
  r.dx = at.offset;
  Int86(0x21, r);
}

bool DosOpen(FarPtr name, uint16_t* handle) {
  Regs r;
  r.ax = 0x3D00;
  r.ds = name.segment;
  r.dx = name.offset;
  Int86(0x21, r);
  // With carry set AX holds an error code, so the caller's handle stays untouched.
  if (r.carry) return false;
  *handle = r.ax;
  return true;
}

void DosSeek(uint16_t handle, uint32_t offset, uint8_t from) {
  Regs r;
  r.ax = uint16_t(0x4200 | from);
  r.bx = handle;
  // The offset travels as CX:DX: 12345h becomes CX = 0001h and DX = 2345h.
  r.cx = uint16_t(offset >> 16);
  r.dx = uint16_t(offset & 0xFFFF);
  Int86(0x21, r);
}

bool DosRead(uint16_t handle, FarPtr destination, uint16_t count, uint16_t* bytes_read) {
  Regs r;
  r.ax = 0x3F00;
  r.bx = handle;
  r.cx = count;
  r.ds = destination.segment;
  r.dx = destination.offset;
  Int86(0x21, r);
  if (r.carry) return false;
  // A read at or across the end of the file still succeeds with a smaller count, so callers that
  // need all the bytes must compare it.
  if (bytes_read) *bytes_read = r.ax;
  return true;
}

void DosClose(uint16_t handle) {
  Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  Int86(0x21, r);
}

bool DosAllocate(uint16_t paragraphs, uint16_t* segment) {
  Regs r;
  r.ax = 0x4800;
  r.bx = paragraphs;
  Int86(0x21, r);
  if (r.carry) return false;
  *segment = r.ax;
  return true;
}

void DosFree(uint16_t segment) {
  Regs r;
  r.ax = 0x4900;
  r.es = segment;
  Int86(0x21, r);
}

bool DosResize(uint16_t segment, uint16_t paragraphs) {
  Regs r;
  r.ax = 0x4A00;
  r.es = segment;
  r.bx = paragraphs;
  Int86(0x21, r);
  return !r.carry;
}

void DosExit(uint8_t code) {
  Regs r;
  r.ax = uint16_t(0x4C00 | code);
  Int86(0x21, r);
  throw ProgramExit{code};  // not reached: the exit service does not return
}

bool DosFile::Open(StaticBuffer& name_area, const char* name) {
  uint8_t* to = name_area.data();
  size_t n = 0;
  // Stopping one byte early keeps room for the NUL: a 13-byte area takes at most 12 characters.
  for (; name[n] && n + 1 < name_area.size_bytes(); ++n) to[n] = uint8_t(name[n]);
  to[n] = 0;
  return DosOpen(name_area.address(), &handle);
}

uint16_t ProgramSegment() { return pc().psp_segment(); }
uint16_t StackSegment() { return pc().stack_segment(); }
// The shift drops the offset within a paragraph, so 12345h gives 1234h; only a 16-byte aligned
// pointer is described exactly.
uint16_t SegmentOf(const uint8_t* address) { return uint16_t((address - pc().memory()) >> 4); }

uint16_t BiosReadKey() {
  Regs r;
  r.ax = 0x0000;
  Int86(0x16, r);
  return r.ax;
}

bool BiosKeyWaiting() {
  Regs r;
  r.ax = 0x0100;
  Int86(0x16, r);
  // The BIOS sets ZF when the buffer is empty.
  return !r.zero;
}

void BiosWait(uint32_t microseconds) {
  Regs r;
  r.ax = 0x8600;
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds & 0xFFFF);
  Int86(0x15, r);
}

namespace {
Regs MouseCall(uint16_t function) {
  Regs r;
  r.ax = function;
  Int86(0x33, r);
  return r;
}
}  // namespace

void MouseReset() { MouseCall(0x0000); }
void MouseShow() { MouseCall(0x0001); }
void MouseHide() { MouseCall(0x0002); }
uint16_t MouseButtons() { return MouseCall(0x0003).bx; }
MouseMickeys MouseMotion() {
  const Regs r = MouseCall(0x000B);
  // The counts are signed: FFFFh in CX becomes -1.
  return MouseMickeys{int16_t(r.cx), int16_t(r.dx)};
}

void SetVideoMode(uint8_t mode) {
  Regs r;
  r.ax = mode;
  Int86(0x10, r);
}

void LoadRomFont8x14() {
  Regs r;
  r.ax = 0x1101;
  r.bx = 0x0000;
  Int86(0x10, r);
}

void LoadFont(FarPtr glyphs) {
  Regs r;
  r.ax = 0x1100;
  r.bx = 0x1000;  // 16 bytes a glyph, block 0
  r.cx = 256;
  r.dx = 0;
  r.es = glyphs.segment;
  r.bp = glyphs.offset;
  Int86(0x10, r);
}

void SetCursorStartLine(uint8_t start_line) {
  Regs r;
  r.ax = 0x0100;
  // CL stays 0, so the BIOS receives 0 as the end line.
  r.set_ch(start_line);
  Int86(0x10, r);
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  Regs r;
  r.ax = 0x0200;
  r.bx = 0x0000;  // page 0
  // Row 24, column 79 packs to 184Fh.
  r.dx = uint16_t((row << 8) | column);
  Int86(0x10, r);
}

bool VesaModeInfo(uint16_t mode, FarPtr info) {
  Regs r;
  r.ax = 0x4F01;
  r.cx = mode;
  r.es = info.segment;
  r.di = info.offset;
  Int86(0x10, r);
  // AL = 4Fh means the function is supported and AH = 0 that it succeeded, so one comparison tests
  // both.
  return r.ax == 0x004F;
}

bool VesaSetMode(uint16_t mode) {
  Regs r;
  r.ax = 0x4F02;
  r.bx = mode;
  Int86(0x10, r);
  return r.ax == 0x004F;
}

void VesaSetWindowA(uint16_t position) {
  Regs r;
  r.ax = 0x4F05;
  r.bx = 0x0000;  // set the position of window A
  r.dx = position;
  Int86(0x10, r);
}

}  // namespace platform
