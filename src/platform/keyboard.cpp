/*
 * Carries a key from the host to the program along the path of a real PC. Press, Release and
 * SendByte queue bytes; Advance hands them one at a time to port 60h and raises IRQ 1; the handler
 * on vector 09h reads the port and stores make codes in the BIOS buffer, where INT 16h picks them
 * up. A byte goes out only after the one before has been read, so output_full_ gates the whole
 * chain.
 */
#include "platform/keyboard.h"

#include <algorithm>

namespace platform {
namespace {

// BIOS data area: buffer head and tail (offsets from 0040h:0000h), the buffer itself.
constexpr uint32_t kHead = 0x41A, kTail = 0x41C, kBufferStart = 0x1E, kBufferEnd = 0x3E;

// ASCII of the unshifted main keys by scan code, for the low byte of a buffer entry.
char AsciiOf(uint8_t scan) {
  // The scan code is the index. An octal escape takes at most three digits, so \033 ends before
  // the 1, which is the entry for scan code 2.
  static const char* row = "\0\0331234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
  if (scan < 0x3A) return row[scan];
  if (scan == 0x4A) return '-';
  if (scan == 0x4E) return '+';
  return 0;
}

}  // namespace

Keyboard::Keyboard(Pc& pc) : pc_(pc) {
  pc.Poke16(kHead, kBufferStart);
  pc.Poke16(kTail, kBufferStart);
  pc.Poke16(0x480, kBufferStart);
  pc.Poke16(0x482, kBufferEnd);
  pc.MapPorts(0x60, 0x60, [this](uint16_t) -> uint8_t {
    output_full_ = false;
    // Reading frees the port, so the next pending byte becomes an event again, which the clock has
    // to learn.
    pc_.Reschedule();
    return data_;
  }, [](uint16_t, uint8_t) {});
  pc.MapPorts(0x64, 0x64, [this](uint16_t) -> uint8_t { return output_full_ ? 0x1D : 0x1C; },
              [](uint16_t, uint8_t) {});
  pc.WriteVector(0x09, pc.InstallBiosRoutine([this](Regs&) { BiosKeyboardInterrupt(); }));
  pc.WriteVector(0x16, pc.InstallBiosRoutine([this](Regs& r) { BiosKeyboardService(r); }));
}

void Keyboard::QueueCode(uint16_t code, bool release) {
  // E048h goes out as E0h 48h, and its release as E0h C8h.
  if (code > 0xFF) pending_.push_back(uint8_t(code >> 8));
  pending_.push_back(uint8_t((code & 0x7F) | (release ? 0x80 : 0)));
  next_send_us_ = std::max(next_send_us_, pc_.now_us());
  pc_.Reschedule();
}

void Keyboard::Press(uint16_t code) {
  QueueCode(code, false);
  held_ = code;
  next_repeat_us_ = pc_.now_us() + kTypematicDelay_us;
}

void Keyboard::Release(uint16_t code) {
  QueueCode(code, true);
  if (held_ == code) {
    held_ = 0;
    next_repeat_us_ = kNever;
  }
}

void Keyboard::ReleaseAll() {
  if (held_) Release(held_);
}

void Keyboard::SendByte(uint8_t byte) {
  pending_.push_back(byte);
  next_send_us_ = std::max(next_send_us_, pc_.now_us());
  pc_.Reschedule();
}

uint64_t Keyboard::next_event_us() const {
  uint64_t next = next_repeat_us_;
  // A byte held back by a full port must not count as due: Advance could not send it, and the loop
  // in Pc::AdvanceToSlow would never get past it.
  if (!pending_.empty() && !output_full_) next = std::min(next, next_send_us_);
  return next;
}

void Keyboard::Advance(uint64_t now_us) {
  if (held_ && next_repeat_us_ <= now_us) {
    QueueCode(held_, false);
    next_repeat_us_ += kTypematicPeriod_us;
  }
  if (!pending_.empty() && !output_full_ && next_send_us_ <= now_us) {
    data_ = pending_.front();
    pending_.pop_front();
    output_full_ = true;
    next_send_us_ = now_us + kByteGap_us;
    pc_.RaiseIrq(1);
  }
}

int Keyboard::buffered_keys() const {
  const int head = pc_.Peek16(kHead), tail = pc_.Peek16(kTail);
  const int size = kBufferEnd - kBufferStart;
  return ((tail - head + size) % size) / 2;
}

bool Keyboard::BufferPut(uint16_t entry) {
  const uint16_t tail = pc_.Peek16(kTail);
  uint16_t next = uint16_t(tail + 2);
  if (next >= kBufferEnd) next = kBufferStart;
  // Equal pointers mean empty, so one of the 16 slots stays unused and 15 keys fit.
  if (next == pc_.Peek16(kHead)) return false;  // full: the BIOS beeps and drops the key
  pc_.Poke16(0x400 + tail, entry);
  pc_.Poke16(kTail, next);
  return true;
}

bool Keyboard::BufferPeek(uint16_t* entry) const {
  const uint16_t head = pc_.Peek16(kHead);
  if (head == pc_.Peek16(kTail)) return false;
  *entry = pc_.Peek16(0x400 + head);
  return true;
}

void Keyboard::BufferTake() {
  uint16_t head = uint16_t(pc_.Peek16(kHead) + 2);
  if (head >= kBufferEnd) head = kBufferStart;
  pc_.Poke16(kHead, head);
}

void Keyboard::BiosKeyboardInterrupt() {
  const uint8_t byte = pc_.In(0x60);
  if (byte == 0xE0) {
    e0_prefix_ = true;
  } else {
    const bool grey = e0_prefix_;
    e0_prefix_ = false;
    if (byte < 0x80) {
      // Shift, Ctrl, Alt and the lock keys change state only and are not buffered.
      const bool modifier = byte == 0x2A || byte == 0x36 || byte == 0x1D || byte == 0x38 ||
                            byte == 0x3A || byte == 0x45 || byte == 0x46;
      if (!modifier) {
        // Grey Enter is stored as 1C0Dh; other grey keys get 0 in the low byte, so the up arrow is
        // 4800h.
        const uint8_t ascii = grey ? (byte == 0x1C ? '\r' : 0) : uint8_t(AsciiOf(byte));
        BufferPut(uint16_t((byte << 8) | ascii));
      }
    }
  }
  // Prefix and break bytes need the end of interrupt too, or the 8259 would hold back the next IRQ
  // 1.
  pc_.Out(0x20, 0x20);
}

void Keyboard::BiosKeyboardService(Regs& r) {
  uint16_t entry = 0;
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      // Int has cleared the interrupt flag; IdleUntil sets it while waiting, or no key could
      // arrive. The last successful peek has filled entry.
      pc_.IdleUntil([&] { return BufferPeek(&entry); });
      BufferTake();
      r.ax = entry;
      break;
    case 0x01:
    case 0x11:
      if (BufferPeek(&entry)) {
        r.ax = entry;
        r.zero = false;  // a key waits
      } else {
        r.zero = true;
      }
      break;
    case 0x02:
      r.set_al(pc_.Peek8(0x417));
      break;
    default:
      break;
  }
}

}  // namespace platform
