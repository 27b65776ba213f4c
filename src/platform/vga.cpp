#include "platform/vga.h"

#include <algorithm>
#include <cstring>

#include "platform/mouse.h"

namespace platform {
namespace {

constexpr uint64_t kActiveLine_ns = 25422;  // 720 dots at 28.322 MHz, 640 at 25.175 MHz

}  // namespace

Vga::Vga(Pc& pc) : pc_(pc), font_(256 * 32, 0), display_memory_(kDisplayMemoryBytes, 0) {
  pc.MapPorts(0x3C0, 0x3DF, [this](uint16_t p) { return ReadPort(p); },
              [this](uint16_t p, uint8_t v) { WritePort(p, v); });
  pc.WriteVector(0x10, pc.InstallBiosRoutine([this](Regs& r) { VideoBios(r); }));
  SetMode3(true);  // what DOS leaves on the screen when the program starts
}

uint16_t Vga::line_compare() const {
  return uint16_t(crtc_[0x18] | ((crtc_[0x07] & 0x10) << 4) | ((crtc_[0x09] & 0x40) << 3));
}

// --- ports ---

uint8_t Vga::ReadPort(uint16_t port) {
  switch (port) {
    case 0x3C1:
      return attribute_[attribute_index_ & 0x1F];
    case 0x3C4 + 1:
      return sequencer_[sequencer_index_ & 7];
    case 0x3C6:
      return pel_mask_;
    case 0x3C7:
      return dac_state_;
    case 0x3C8:
      return uint8_t(dac_write_index_);
    case 0x3C9: {
      const uint8_t v = dac_[dac_read_index_ * 3 + dac_read_component_];
      if (++dac_read_component_ == 3) {
        dac_read_component_ = 0;
        dac_read_index_ = (dac_read_index_ + 1) & 0xFF;
      }
      return v;
    }
    case 0x3CC:
      return misc_output_;
    case 0x3CF:
      return graphics_controller_[graphics_index_ & 0x0F];
    case 0x3D4:
      return crtc_index_;
    case 0x3D5:
      return crtc_[crtc_index_ & 0x1F];
    case 0x3DA: {
      attribute_flipflop_data_ = false;  // reading the status resets the 3C0h flip-flop
      const uint64_t t = pc_.now_us();
      return uint8_t((in_vertical_retrace(t) ? 0x08 : 0) | (display_disabled(t) ? 0x01 : 0));
    }
    default:
      return 0xFF;
  }
}

void Vga::WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0:
      if (!attribute_flipflop_data_) {
        attribute_index_ = value;
      } else {
        attribute_[attribute_index_ & 0x1F] = value;
      }
      attribute_flipflop_data_ = !attribute_flipflop_data_;
      break;
    case 0x3C2:
      misc_output_ = value;
      break;
    case 0x3C4:
      sequencer_index_ = value;
      break;
    case 0x3C5:
      sequencer_[sequencer_index_ & 7] = value;
      break;
    case 0x3C6:
      pel_mask_ = value;
      break;
    case 0x3C7:
      dac_read_index_ = value;
      dac_read_component_ = 0;
      dac_state_ = 0x03;
      break;
    case 0x3C8:
      dac_write_index_ = value;
      dac_write_component_ = 0;
      dac_state_ = 0x00;
      break;
    case 0x3C9:
      // The DAC takes an entry once all three of its components have arrived.
      dac_latch_[dac_write_component_] = value & 0x3F;
      if (++dac_write_component_ == 3) {
        std::memcpy(&dac_[dac_write_index_ * 3], dac_latch_.data(), 3);
        dac_write_component_ = 0;
        dac_write_index_ = (dac_write_index_ + 1) & 0xFF;
      }
      break;
    case 0x3CE:
      graphics_index_ = value;
      break;
    case 0x3CF:
      graphics_controller_[graphics_index_ & 0x0F] = value;
      break;
    case 0x3D4:
      crtc_index_ = value;
      break;
    case 0x3D5: {
      const int index = crtc_index_ & 0x1F;
      if (index > 0x18) break;
      // With the protect bit of register 11h set, registers 0-7 are read-only except the
      // line compare bit 8 in the overflow register.
      if ((crtc_[0x11] & 0x80) && index <= 7) {
        if (index == 7) crtc_[7] = uint8_t((crtc_[7] & ~0x10) | (value & 0x10));
        break;
      }
      crtc_[index] = value;
      break;
    }
    default:
      break;
  }
}

// --- timing ---

uint64_t Vga::FramePosition_ns(uint64_t t_us) const {
  const uint64_t frame_ns = uint64_t(FrameLines()) * kLine_ns;
  const uint64_t t_ns = t_us * 1000;
  return (t_ns >= mode_origin_ns_ ? t_ns - mode_origin_ns_ : 0) % frame_ns;
}

bool Vga::in_vertical_retrace(uint64_t t_us) const {
  const uint64_t line = FramePosition_ns(t_us) / kLine_ns;
  return line >= uint64_t(RetraceStartLine()) && line < uint64_t(RetraceEndLine());
}

bool Vga::display_disabled(uint64_t t_us) const {
  const uint64_t pos = FramePosition_ns(t_us);
  return pos / kLine_ns >= uint64_t(VisibleLines()) || pos % kLine_ns >= kActiveLine_ns;
}

void Vga::ScheduleRetrace(uint64_t after_us) {
  const uint64_t frame_ns = uint64_t(FrameLines()) * kLine_ns;
  const uint64_t start_ns = uint64_t(RetraceStartLine()) * kLine_ns;
  const uint64_t t_ns = after_us * 1000 + 1000;
  const uint64_t since = t_ns > mode_origin_ns_ ? t_ns - mode_origin_ns_ : 0;
  uint64_t frame = since / frame_ns;
  if (since % frame_ns > start_ns) ++frame;
  const uint64_t at_ns = mode_origin_ns_ + frame * frame_ns + start_ns;
  next_retrace_us_ = (at_ns + 999) / 1000;
  pc_.Reschedule();
}

void Vga::Advance(uint64_t now_us) {
  if (now_us < next_retrace_us_) return;
  ++frames_;
  ScheduleRetrace(now_us);
  pc_.host().OnVerticalRetrace(pc_);
}

// --- colours ---

uint32_t Vga::DacRgb(int index) const {
  const int i = (index & pel_mask_) * 3;
  auto eight = [](uint8_t v) { return uint32_t((v << 2) | (v >> 4)); };
  return (eight(dac_[i]) << 16) | (eight(dac_[i + 1]) << 8) | eight(dac_[i + 2]);
}

int Vga::DacIndexOfTextColour(int colour) const {
  const uint8_t reg = attribute_[colour & 0x0F] & 0x3F;
  const uint8_t select = attribute_[0x14];
  // Bits 6-7 of the DAC index come from the colour select register; bits 4-5 from it too
  // when the mode control register asks for that.
  int index = reg | ((select & 0x0C) << 4);
  if (attribute_[0x10] & 0x80) index = (reg & 0x0F) | ((select & 0x0F) << 4);
  return index;
}

uint64_t Vga::Fingerprint() {
  // A multiply-xor hash eight bytes at a time over the state the picture is made of.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(dac_.data(), dac_.size());
  mix(crtc_.data(), crtc_.size());
  mix(attribute_.data(), attribute_.size());
  mix(&pel_mask_, 1);
  const uint16_t m = mode_;
  mix(reinterpret_cast<const uint8_t*>(&m), sizeof m);
  if (graphics()) {
    FlushWindow();
    mix(display_memory_.data(), 640 * 480);
  } else {
    // Only the memory the screen shows: 26 rows from the start address (one more for a
    // row scrolled part-way) and, below a split, the rows from offset 0.
    const uint8_t* text = pc_.Linear(kTextBase);
    const uint32_t stride = uint32_t(crtc_[0x13]) * 4;
    const uint32_t shown = std::min<uint32_t>(26 * stride, kTextBytes);
    const uint32_t start = (uint32_t(start_address()) * 2) & (kTextBytes - 1);
    const uint32_t first = std::min(shown, kTextBytes - start);
    mix(text + start, first);
    mix(text, shown - first);
    if (line_compare() < 399) mix(text, std::min<uint32_t>(stride * 2, kTextBytes));
    mix(font_.data(), font_.size());
    // Blinking text and the cursor change with the frame count; text blinks only where a
    // cell has its blink bit, which no screen of the magazine sets.
    bool blinking_cells = false;
    if (blink_enabled()) {
      for (uint32_t i = 1; i < first && !blinking_cells; i += 2) blinking_cells = text[start + i] & 0x80;
    }
    const uint64_t phase = (cursor_enabled() ? frames_ / 8 : 0) + (blinking_cells ? frames_ / 16 : 0);
    mix(reinterpret_cast<const uint8_t*>(&phase), sizeof phase);
  }
  const Mouse& mouse = pc_.mouse();
  const int pointer[3] = {mouse.pointer_visible(), mouse.x() / 8, mouse.y() / 8};
  mix(reinterpret_cast<const uint8_t*>(pointer), sizeof pointer);
  return h;
}

// --- the graphics window ---

void Vga::FlushWindow() {
  if (!graphics()) return;
  const uint32_t base = uint32_t(window_position_) * pc_.config().vesa_granularity_kib * 1024;
  if (base >= kDisplayMemoryBytes) return;
  const uint32_t n = std::min<uint32_t>(kWindowBytes, kDisplayMemoryBytes - base);
  std::memcpy(display_memory_.data() + base, pc_.Linear(kWindowBase), n);
}

void Vga::MoveWindow(uint16_t position) {
  FlushWindow();
  window_position_ = position;
  const uint32_t base = uint32_t(window_position_) * pc_.config().vesa_granularity_kib * 1024;
  uint8_t* window = pc_.Linear(kWindowBase);
  if (base >= kDisplayMemoryBytes) {
    std::memset(window, 0, kWindowBytes);
    return;
  }
  const uint32_t n = std::min<uint32_t>(kWindowBytes, kDisplayMemoryBytes - base);
  std::memcpy(window, display_memory_.data() + base, n);
  if (n < kWindowBytes) std::memset(window + n, 0, kWindowBytes - n);
}

}  // namespace platform
