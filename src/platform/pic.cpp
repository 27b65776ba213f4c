#include "platform/pic.h"

#include "platform/pc.h"

namespace platform {

Pic::Pic(Pc& pc) {
  pc.MapPorts(
      0x20, 0x21,
      [this](uint16_t port) -> uint8_t { return port == 0x21 ? mask_ : request_; },
      [this](uint16_t port, uint8_t value) {
        if (port == 0x21) {
          mask_ = value;
        } else if ((value & 0xE0) == 0x20) {  // non-specific end of interrupt (OCW2 with EOI)
          for (int line = 0; line < 8; ++line) {
            if (in_service_ & (1u << line)) {
              in_service_ &= uint8_t(~(1u << line));
              break;
            }
          }
        }
      });
}

int Pic::Pending() const {
  if (!AnyUnmaskedRequest()) return -1;  // the usual case, at every safe point
  for (int line = 0; line < 8; ++line) {
    const uint8_t bit = uint8_t(1u << line);
    if (in_service_ & bit) return -1;  // this line or a higher one is being served
    if ((request_ & bit) && !(mask_ & bit)) return line;
  }
  return -1;
}

void Pic::Acknowledge(int line) {
  request_ &= uint8_t(~(1u << line));
  in_service_ |= uint8_t(1u << line);
}

}  // namespace platform
