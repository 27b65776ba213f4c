// A Sound Blaster DSP (version 2.01) at a base port and interrupt line: reset with the
// AAh answer, the read/write status ports, and the commands an 8-bit DMA player sends:
// F2h (interrupt request), D1h/D3h (speaker on/off), 40h (time constant), 14h (8-bit
// single-cycle DMA output), D0h (halt DMA), E1h (version).
//
// Playback is computed from the clock, not stepped byte by byte: the card takes byte k of
// a block at start + (k + 1) x (256 - tc) us, so Advance() moves every byte due by then
// through the DMA controller at once and hands it to the host's sound sink. The only
// event it schedules is the end of the block (its interrupt) or a pending F2h request.
// The interrupt request is a latch: once raised, the card raises no other until the
// program acknowledges it by reading base+0Eh. With the speaker off (after a reset, or
// D3h) the bytes still go through the DMA but the host is handed the DAC's silence, 80h.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/pc.h"

namespace platform {

class Dma;

class SoundBlaster : public Device {
 public:
  static constexpr int kDmaChannel = 1;
  // The DSP answers a reset, and an F2h request raises the line, this long after.
  static constexpr uint64_t kResetDelay_us = 20;
  static constexpr uint64_t kIrqRequestDelay_us = 10;

  SoundBlaster(Pc& pc, Dma& dma, uint16_t base_port, int irq_line);

  uint64_t next_event_us() const override;
  void Advance(uint64_t now_us) override;

  // State for tests and hosts.
  uint16_t base_port() const { return base_; }
  int irq_line() const { return irq_; }
  bool playing() const { return block_bytes_left_ > 0; }
  bool speaker_on() const { return speaker_on_; }
  uint8_t time_constant() const { return time_constant_; }
  uint32_t rate_hz() const { return 1000000u / byte_period_us(); }
  uint64_t bytes_played() const { return bytes_played_; }
  bool irq_pending() const { return irq_pending_; }

 private:
  uint8_t ReadPort(uint16_t port);
  void WritePort(uint16_t port, uint8_t value);
  void Command(uint8_t byte);
  void Reset();
  void PlayDue(uint64_t now_us);
  void RaiseInterrupt();
  uint32_t byte_period_us() const { return 256u - time_constant_; }

  Pc& pc_;
  Dma& dma_;
  uint16_t base_;
  int irq_;

  // Reset port: the DSP resets when a 1 written there is followed by a 0.
  bool reset_high_ = false;
  std::deque<uint8_t> output_;       // bytes for the read-data port
  uint64_t output_ready_us_ = 0;     // the first of them may be read from then on
  uint8_t last_read_ = 0xAA;

  // Command parsing: the command byte and the argument bytes still to come.
  uint8_t command_ = 0;
  int arguments_needed_ = 0;
  std::vector<uint8_t> arguments_;

  bool speaker_on_ = false;
  uint8_t time_constant_ = 0xC2;
  uint64_t irq_request_us_ = kNever;  // an F2h interrupt not yet raised
  bool irq_pending_ = false;          // raised and not yet acknowledged on B+0Eh

  // The running DMA block.
  uint32_t block_bytes_left_ = 0;
  uint64_t next_byte_us_ = 0;         // when the card takes its next byte
  uint64_t bytes_played_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace platform
