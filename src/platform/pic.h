// The first 8259 interrupt controller: request, in-service and mask registers, the mask
// on port 21h and the non-specific end of interrupt on port 20h. IRQ n arrives as vector
// n + 8. Lower line numbers have priority; a line is not delivered while it or a line of
// higher priority is in service.
#pragma once

#include <cstdint>

namespace platform {

class Pc;

class Pic {
 public:
  explicit Pic(Pc& pc);
  void Raise(int line) { request_ |= uint8_t(1u << line); }
  // The line to deliver now, or -1.
  int Pending() const;
  // Whether a line is requested and not masked (it may still wait behind one in service).
  bool AnyUnmaskedRequest() const { return (request_ & ~mask_) != 0; }
  void Acknowledge(int line);  // request -> in service
  uint8_t mask() const { return mask_; }
  uint8_t in_service() const { return in_service_; }
  uint8_t requests() const { return request_; }

 private:
  uint8_t mask_ = 0xB8;  // as the BIOS leaves it: timer, keyboard, cascade, IRQ 6 open
  uint8_t request_ = 0;
  uint8_t in_service_ = 0;
};

}  // namespace platform
