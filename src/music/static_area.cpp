/*
 * Asks the current machine for the buffer's static area whenever the instance id differs from the
 * remembered one, and otherwise returns the stored address.
 */
#include "music/static_area.h"

#include "platform/services.h"

namespace kirna {

platform::FarPtr StaticBuffer::address() {
  platform::Pc& machine = platform::pc();
  if (machine_ != machine.instance_id()) {
    address_ = machine.StaticArea(size_bytes_, align_);
    machine_ = machine.instance_id();
  }
  return address_;
}

uint8_t* StaticBuffer::data() {
  const platform::FarPtr a = address();
  return platform::Memory(a.segment, a.offset);
}

}  // namespace kirna
