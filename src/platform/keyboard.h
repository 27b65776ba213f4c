// The keyboard, its controller and the BIOS keyboard services.
//
// The host presses and releases keys by set-1 scan code (E0xxh for the grey keys). The
// keyboard sends make and break bytes (E0h prefix first) one at a time through port 60h,
// raising IRQ 1 for each; port 64h bit 0 says a byte is waiting. Port 60h keeps the last
// byte delivered, which is how the menus and the article viewer tell keys apart. A key
// held down repeats its make code (typematic: 500 ms delay, 10.9 repeats a second).
// The BIOS handler on vector 09h turns make codes into entries of the 16-word buffer in
// the BIOS data area, which INT 16h AH=00h/01h read.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/pc.h"

namespace platform {

class Keyboard : public Device {
 public:
  static constexpr uint64_t kByteGap_us = 1000;        // a keyboard sends about a byte a ms
  static constexpr uint64_t kTypematicDelay_us = 500000;
  static constexpr uint64_t kTypematicPeriod_us = 91743;  // 10.9 per second

  explicit Keyboard(Pc& pc);

  // Host side. `code` is a set-1 make code; E0xxh for grey keys.
  void Press(uint16_t code);
  void Release(uint16_t code);
  void ReleaseAll();
  // A raw byte as if the keyboard had sent it (scripts' `scan HH`).
  void SendByte(uint8_t byte);

  uint64_t next_event_us() const override;
  void Advance(uint64_t now_us) override;

  uint8_t last_byte() const { return data_; }
  bool output_full() const { return output_full_; }
  int buffered_keys() const;

 private:
  void QueueCode(uint16_t code, bool release);
  void BiosKeyboardInterrupt();
  void BiosKeyboardService(Regs& r);
  bool BufferPut(uint16_t entry);
  bool BufferPeek(uint16_t* entry) const;
  void BufferTake();

  Pc& pc_;
  std::deque<uint8_t> pending_;
  uint8_t data_ = 0;
  bool output_full_ = false;
  uint64_t next_send_us_ = 0;
  uint16_t held_ = 0;  // the key that repeats, 0 for none
  uint64_t next_repeat_us_ = kNever;
  bool e0_prefix_ = false;
};

}  // namespace platform
