// The first 8237 DMA controller (8-bit channels 0..3) as a Sound Blaster drives it:
// mask (0Ah), mode (0Bh), byte pointer flip-flop (0Ch), base/current address and count
// (channel n at 2n and 2n+1, low byte then high byte), and the page registers (87h, 83h,
// 81h, 82h for channels 0..3).
//
// Nothing here moves by itself: a device that requests bytes (the sound card) calls
// Transfer() with the bytes its clock has made due. A read of an address or count port
// first asks that device to catch up with the clock, so the program sees the count the
// hardware would show at that moment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/pc.h"

namespace platform {

class Dma : public Device {
 public:
  static constexpr int kChannels = 4;

  explicit Dma(Pc& pc);

  // Moves up to `max_bytes` bytes from memory to a device on `channel` (a read transfer),
  // one address step each, reloading the base values at terminal count when the channel
  // auto-initialises. Returns the bytes moved: fewer when the channel is masked or has
  // reached terminal count without auto-initialisation.
  size_t Transfer(int channel, uint8_t* out, size_t max_bytes);

  // Called before a port read shows a channel's address or count; the device that
  // requests on that channel brings its transfers up to `now_us`.
  void SetCatchUp(int channel, std::function<void(uint64_t now_us)> catch_up);

  // State as the ports show it, for tests.
  uint16_t current_count(int channel) const { return channels_[channel].current_count; }
  uint16_t current_address(int channel) const { return channels_[channel].current_address; }
  uint32_t physical_address(int channel) const;
  bool masked(int channel) const { return (mask_ >> channel) & 1; }
  uint8_t mode(int channel) const { return channels_[channel].mode; }

  // The controller raises no events of its own.
  uint64_t next_event_us() const override { return kNever; }
  void Advance(uint64_t) override {}

 private:
  struct Channel {
    uint16_t base_address = 0;
    uint16_t base_count = 0;
    uint16_t current_address = 0;
    uint16_t current_count = 0;
    uint8_t page = 0;
    uint8_t mode = 0;
    bool terminal_count = false;
    std::function<void(uint64_t)> catch_up;
  };

  uint8_t ReadPort(uint16_t port);
  void WritePort(uint16_t port, uint8_t value);
  static bool AutoInit(const Channel& c) { return (c.mode & 0x10) != 0; }
  static bool Decrement(const Channel& c) { return (c.mode & 0x20) != 0; }

  Pc& pc_;
  std::array<Channel, kChannels> channels_{};
  uint8_t mask_ = 0x0F;       // all channels masked after reset
  bool high_byte_ = false;    // the flip-flop: the next 16-bit access takes the high byte
  uint8_t status_ = 0;        // terminal-count bits, cleared by reading the status
};

}  // namespace platform
