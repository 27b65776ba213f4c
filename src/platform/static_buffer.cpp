/*
 * Caches a reserved address and reserves again when the current machine's instance id differs from
 * the remembered one.
 */
#include "platform/static_buffer.h"

#include "platform/services.h"

namespace platform {

FarPtr StaticBuffer::address() {
  Pc& machine = pc();
  if (machine_ != machine.instance_id()) {
    address_ = machine.StaticArea(size_bytes_, align_);
    machine_ = machine.instance_id();
  }
  return address_;
}

uint8_t* StaticBuffer::data() {
  // Going through address() reserves the area if this is the first use.
  const FarPtr a = address();
  return Memory(a.segment, a.offset);
}

}  // namespace platform
