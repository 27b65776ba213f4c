#include "platform/sound_blaster.h"

#include <algorithm>

#include "platform/dma.h"

namespace platform {
namespace {

// Port offsets from the base.
constexpr uint16_t kReset = 0x06;
constexpr uint16_t kReadData = 0x0A;
constexpr uint16_t kWrite = 0x0C;        // command/data write; read: bit 7 set = busy
constexpr uint16_t kReadStatus = 0x0E;   // bit 7 set = data waiting; read acknowledges IRQ

constexpr uint8_t kResetAnswer = 0xAA;
constexpr uint8_t kDacSilence = 0x80;

int ArgumentsOf(uint8_t command) {
  switch (command) {
    case 0x40: return 1;           // time constant
    case 0x14: case 0x24: return 2;  // single-cycle DMA output / input: length - 1
    case 0x48: return 2;           // block size
    default: return 0;
  }
}

}  // namespace

SoundBlaster::SoundBlaster(Pc& pc, Dma& dma, uint16_t base_port, int irq_line)
    : pc_(pc), dma_(dma), base_(base_port), irq_(irq_line) {
  pc.MapPorts(base_, uint16_t(base_ + 0x0F), [this](uint16_t port) { return ReadPort(port); },
              [this](uint16_t port, uint8_t value) { WritePort(port, value); });
  dma.SetCatchUp(kDmaChannel, [this](uint64_t now_us) { PlayDue(now_us); });
}

uint64_t SoundBlaster::next_event_us() const {
  uint64_t next = irq_request_us_;
  if (block_bytes_left_ > 0)
    next = std::min(next, next_byte_us_ + uint64_t(block_bytes_left_ - 1) * byte_period_us());
  return next;
}

void SoundBlaster::Advance(uint64_t now_us) {
  if (irq_request_us_ <= now_us) {
    irq_request_us_ = kNever;
    RaiseInterrupt();
  }
  PlayDue(now_us);
}

void SoundBlaster::PlayDue(uint64_t now_us) {
  if (block_bytes_left_ == 0 || next_byte_us_ > now_us) return;
  const uint64_t period = byte_period_us();
  const uint64_t due = std::min<uint64_t>(block_bytes_left_, (now_us - next_byte_us_) / period + 1);
  scratch_.resize(due);
  const size_t got = dma_.Transfer(kDmaChannel, scratch_.data(), due);
  // With the speaker off the card still takes its bytes, but the DAC's output is not
  // connected: the host hears the DAC's rest level.
  if (!speaker_on_) std::fill_n(scratch_.begin(), got, kDacSilence);
  if (got > 0) pc_.host().OnSound(scratch_.data(), got, rate_hz(), next_byte_us_);
  bytes_played_ += got;
  block_bytes_left_ -= uint32_t(got);
  if (got < due) {
    // The controller gives no more (masked, or at terminal count without
    // auto-initialisation): the DSP waits for its request to be served.
    next_byte_us_ = now_us + period;
    pc_.Reschedule();
    return;
  }
  next_byte_us_ += got * period;
  if (block_bytes_left_ == 0) RaiseInterrupt();
}

// The DSP holds its request line up until the program reads base+0Eh; the PIC sees a
// new request only on a new rising edge, so nothing more arrives before that read.
void SoundBlaster::RaiseInterrupt() {
  if (irq_pending_) return;
  irq_pending_ = true;
  pc_.RaiseIrq(irq_);
}

void SoundBlaster::Reset() {
  PlayDue(pc_.now_us());
  block_bytes_left_ = 0;
  output_.clear();
  output_.push_back(kResetAnswer);
  output_ready_us_ = pc_.now_us() + kResetDelay_us;
  arguments_needed_ = 0;
  arguments_.clear();
  speaker_on_ = false;
  irq_request_us_ = kNever;
  irq_pending_ = false;
  pc_.Reschedule();
}

uint8_t SoundBlaster::ReadPort(uint16_t port) {
  const bool data_waiting = !output_.empty() && pc_.now_us() >= output_ready_us_;
  switch (port - base_) {
    case kReadData:
      if (data_waiting) {
        last_read_ = output_.front();
        output_.pop_front();
      }
      return last_read_;
    case kWrite:
      return 0x7F;  // never busy: every command is taken at once
    case kReadStatus:
      irq_pending_ = false;  // the 8-bit interrupt acknowledge
      return data_waiting ? 0xFF : 0x7F;
    default:
      return 0xFF;
  }
}

void SoundBlaster::WritePort(uint16_t port, uint8_t value) {
  switch (port - base_) {
    case kReset:
      if (value & 1) {
        reset_high_ = true;
      } else if (reset_high_) {
        reset_high_ = false;
        Reset();
      }
      return;
    case kWrite:
      if (arguments_needed_ > 0) {
        arguments_.push_back(value);
        if (--arguments_needed_ == 0) Command(command_);
        return;
      }
      command_ = value;
      arguments_.clear();
      arguments_needed_ = ArgumentsOf(value);
      if (arguments_needed_ == 0) Command(command_);
      return;
    default:
      return;
  }
}

void SoundBlaster::Command(uint8_t byte) {
  const uint64_t now_us = pc_.now_us();
  switch (byte) {
    case 0x40:
      PlayDue(now_us);  // bytes due so far went out at the old rate
      time_constant_ = arguments_[0];
      break;
    case 0x14:
      PlayDue(now_us);
      block_bytes_left_ = uint32_t(arguments_[0] | (arguments_[1] << 8)) + 1;
      next_byte_us_ = now_us + byte_period_us();
      pc_.Reschedule();
      break;
    case 0xD0:  // halt: what is due has played, the rest of the block is dropped
      PlayDue(now_us);
      block_bytes_left_ = 0;
      pc_.Reschedule();
      break;
    case 0xD1:
      speaker_on_ = true;
      break;
    case 0xD3:
      speaker_on_ = false;
      break;
    case 0xE1:
      output_.push_back(2);
      output_.push_back(1);
      break;
    case 0xF2:
      irq_request_us_ = now_us + kIrqRequestDelay_us;
      pc_.Reschedule();
      break;
    default:
      break;  // commands this program never sends are taken and ignored
  }
}

}  // namespace platform
