#include "platform/dma.h"

namespace platform {
namespace {

// Page register port of each channel, in channel order.
constexpr uint16_t kPagePorts[Dma::kChannels] = {0x87, 0x83, 0x81, 0x82};

}  // namespace

Dma::Dma(Pc& pc) : pc_(pc) {
  pc.MapPorts(0x00, 0x0F, [this](uint16_t port) { return ReadPort(port); },
              [this](uint16_t port, uint8_t value) { WritePort(port, value); });
  pc.MapPorts(0x81, 0x83, [this](uint16_t port) { return ReadPort(port); },
              [this](uint16_t port, uint8_t value) { WritePort(port, value); });
  pc.MapPorts(0x87, 0x87, [this](uint16_t port) { return ReadPort(port); },
              [this](uint16_t port, uint8_t value) { WritePort(port, value); });
}

void Dma::SetCatchUp(int channel, std::function<void(uint64_t)> catch_up) {
  channels_[channel].catch_up = std::move(catch_up);
}

uint32_t Dma::physical_address(int channel) const {
  const Channel& c = channels_[channel];
  return (uint32_t(c.page & 0x0F) << 16) | c.current_address;
}

size_t Dma::Transfer(int channel, uint8_t* out, size_t max_bytes) {
  Channel& c = channels_[channel];
  size_t moved = 0;
  while (moved < max_bytes && !masked(channel) && !c.terminal_count) {
    // The address register carries nothing into the page: a buffer that crosses a
    // 64 KiB boundary wraps to the start of its page, as on the real controller.
    out[moved++] = pc_.Peek8((uint32_t(c.page & 0x0F) << 16) | c.current_address);
    c.current_address = uint16_t(Decrement(c) ? c.current_address - 1 : c.current_address + 1);
    if (c.current_count-- == 0) {  // 0 -> FFFFh is terminal count
      status_ |= uint8_t(1u << channel);
      if (AutoInit(c)) {
        c.current_address = c.base_address;
        c.current_count = c.base_count;
      } else {
        c.terminal_count = true;
        mask_ |= uint8_t(1u << channel);
      }
    }
  }
  return moved;
}

uint8_t Dma::ReadPort(uint16_t port) {
  if (port < 0x08) {
    const int channel = port >> 1;
    Channel& c = channels_[channel];
    if (c.catch_up) c.catch_up(pc_.now_us());
    const uint16_t value = (port & 1) ? c.current_count : c.current_address;
    const uint8_t byte = high_byte_ ? uint8_t(value >> 8) : uint8_t(value & 0xFF);
    high_byte_ = !high_byte_;
    return byte;
  }
  if (port == 0x08) {  // status: terminal counts since the last read
    const uint8_t s = status_;
    status_ = 0;
    return s;
  }
  for (int channel = 0; channel < kChannels; ++channel)
    if (port == kPagePorts[channel]) return channels_[channel].page;
  return 0xFF;
}

void Dma::WritePort(uint16_t port, uint8_t value) {
  if (port < 0x08) {
    Channel& c = channels_[port >> 1];
    uint16_t& base = (port & 1) ? c.base_count : c.base_address;
    uint16_t& current = (port & 1) ? c.current_count : c.current_address;
    base = high_byte_ ? uint16_t((base & 0x00FF) | (value << 8)) : uint16_t((base & 0xFF00) | value);
    current = base;  // writing programs base and current together
    c.terminal_count = false;
    high_byte_ = !high_byte_;
    return;
  }
  switch (port) {
    case 0x0A:  // single mask bit: bits 0-1 channel, bit 2 set = mask
      if (value & 0x04) mask_ |= uint8_t(1u << (value & 3));
      else mask_ &= uint8_t(~(1u << (value & 3)));
      return;
    case 0x0B:  // mode: bits 0-1 channel
      channels_[value & 3].mode = value;
      return;
    case 0x0C:  // clear the byte pointer flip-flop
      high_byte_ = false;
      return;
    case 0x0D:  // master clear
      high_byte_ = false;
      mask_ = 0x0F;
      status_ = 0;
      return;
    case 0x0E:  // clear all mask bits
      mask_ = 0;
      return;
    case 0x0F:  // write all mask bits
      mask_ = value & 0x0F;
      return;
    default:
      break;
  }
  for (int channel = 0; channel < kChannels; ++channel)
    if (port == kPagePorts[channel]) channels_[channel].page = value;
}

}  // namespace platform
