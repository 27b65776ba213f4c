// The registers an INT service sees and the real-mode addresses they carry: what the
// magazine and the machine say to each other, with nothing of the machine behind it.
#pragma once

#include <cstdint>

namespace platform {

// CPU registers as the INT services see them.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
  bool carry = false;
  bool zero = false;  // ZF, as INT 16h AH=01h reports it

  uint8_t ah() const { return ax >> 8; }
  uint8_t al() const { return ax & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
};

// A real-mode address as the vector table stores it: offset word, then segment word.
struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;
  uint32_t linear() const { return (uint32_t(segment) << 4) + offset; }
  uint32_t packed() const { return (uint32_t(segment) << 16) | offset; }
  static FarPtr FromPacked(uint32_t v) { return FarPtr{uint16_t(v & 0xFFFF), uint16_t(v >> 16)}; }
  bool operator==(const FarPtr&) const = default;
};

// An interrupt handler of the program: a plain function. The vector table holds a code
// address for it (see Pc::AddressOf); delivering the interrupt calls the function.
using InterruptHandler = void (*)();

}  // namespace platform
