// A buffer of the program that DOS, the BIOS or the DMA controller must see: it lives in
// the program's static data in emulated memory, reserved once per machine at its first use
// (tests build many machines, one after the other).
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace platform {

class StaticBuffer {
 public:
  constexpr StaticBuffer(uint16_t size_bytes, uint16_t align) : size_bytes_(size_bytes), align_(align) {}
  // The buffer's address on the current machine.
  FarPtr address();
  uint8_t* data();
  uint16_t size_bytes() const { return size_bytes_; }

 private:
  uint16_t size_bytes_;
  uint16_t align_;
  uint64_t machine_ = 0;  // instance id of the machine the address was reserved on
  FarPtr address_{};
};

}  // namespace platform
