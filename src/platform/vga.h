// The VGA adapter with its video BIOS and VESA BIOS.
//
// Registers: the DAC (3C7h/3C8h/3C9h, auto-increment, 6-bit values), the attribute
// controller's palette and mode control (3C0h), the CRTC (3D4h/3D5h) and the input status
// register 3DAh, whose vertical retrace (bit 3) and display-disabled (bit 0) bits follow
// the clock: 449 lines of 31.78 us a frame in text mode (70 Hz), 525 in 640x480 (60 Hz).
// Memory: text memory is the emulated B800h (32 KiB); the font planes hold 256 glyphs of
// 32 rows; 512 KiB of display memory for mode 101h are reached through the 64 KiB window
// at A000h, moved in steps of the VESA granularity.
// At the start of every vertical retrace the host is told, and may render a frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc.h"

namespace platform {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

struct TextCell {
  uint8_t character = 0;
  uint8_t attribute = 0;
};

// The 25 text rows as they show on the screen, each taken from the memory row that shows
// at the row's middle scan line (the split and the smooth scroll applied).
using VisibleText = std::array<std::array<TextCell, 80>, 25>;

class Vga : public Device {
 public:
  static constexpr uint32_t kTextBase = 0xB8000;
  static constexpr uint32_t kTextBytes = 0x8000;
  static constexpr uint32_t kWindowBase = 0xA0000;
  static constexpr uint32_t kWindowBytes = 0x10000;
  static constexpr uint32_t kDisplayMemoryBytes = 512 * 1024;
  static constexpr uint64_t kLine_ns = 31778;

  explicit Vga(Pc& pc);

  // --- state, for the renderer, the hosts and the screen dumps ---
  bool graphics() const { return mode_ == 0x101; }
  uint16_t mode() const { return mode_; }
  uint8_t crtc(int index) const { return crtc_[index & 0x1F]; }
  uint8_t attribute_register(int index) const { return attribute_[index & 0x1F]; }
  const std::array<uint8_t, 768>& dac() const { return dac_; }
  uint16_t start_address() const { return uint16_t((crtc_[0x0C] << 8) | crtc_[0x0D]); }
  uint16_t line_compare() const;
  int preset_row_scan() const { return crtc_[0x08] & 0x1F; }
  int character_height() const { return (crtc_[0x09] & 0x1F) + 1; }
  bool cursor_enabled() const { return !(crtc_[0x0A] & 0x20); }
  uint16_t cursor_location() const { return uint16_t((crtc_[0x0E] << 8) | crtc_[0x0F]); }
  bool blink_enabled() const { return attribute_[0x10] & 0x08; }
  const uint8_t* font_plane() const { return font_.data(); }
  uint16_t window_position() const { return window_position_; }
  uint64_t frames() const { return frames_; }
  // A hash of everything the picture is made from (memory shown, registers, DAC, fonts,
  // the mouse pointer), so hosts can skip frames that would look the same.
  uint64_t Fingerprint();

  // The colour of DAC entry `index` as 8-bit RGB.
  uint32_t DacRgb(int index) const;
  // The DAC entry a text attribute colour (0..15) shows through the attribute controller.
  int DacIndexOfTextColour(int colour) const;

  // The memory row (a byte offset into text memory, 160-byte rows) and glyph scan line
  // shown on screen scan line y (0..399).
  struct ScanSource {
    uint32_t row_offset;
    int glyph_line;
  };
  ScanSource TextScanSource(int y) const;
  VisibleText Text() const;

  void Render(Frame* out);

  // --- timing ---
  bool in_vertical_retrace(uint64_t t_us) const;
  bool display_disabled(uint64_t t_us) const;
  uint64_t next_event_us() const override { return next_retrace_us_; }
  void Advance(uint64_t now_us) override;

 private:
  uint8_t ReadPort(uint16_t port);
  void WritePort(uint16_t port, uint8_t value);
  void VideoBios(Regs& r);
  void SetMode3(bool clear);
  void SetMode101(bool clear);
  void LoadGlyphs(const uint8_t* glyphs, int count, int first, int bytes_per_glyph, int block,
                  int rows_to_load);
  void Teletype(uint8_t c);
  void SetCursorPosition(int row, int column);
  void MoveWindow(uint16_t position);
  void FlushWindow();
  void VesaModeInfo(Regs& r);
  void ScheduleRetrace(uint64_t after_us);
  int FrameLines() const { return graphics() ? 525 : 449; }
  int RetraceStartLine() const { return graphics() ? 490 : 412; }
  int RetraceEndLine() const { return graphics() ? 492 : 414; }
  int VisibleLines() const { return graphics() ? 480 : 400; }
  uint64_t FramePosition_ns(uint64_t t_us) const;

  Pc& pc_;
  uint16_t mode_ = 3;
  std::array<uint8_t, 768> dac_{};
  int dac_write_index_ = 0, dac_write_component_ = 0;
  int dac_read_index_ = 0, dac_read_component_ = 0;
  std::array<uint8_t, 3> dac_latch_{};
  uint8_t dac_state_ = 0;  // 3C7h read: 0 after a write index, 3 after a read index
  uint8_t pel_mask_ = 0xFF;
  std::array<uint8_t, 32> attribute_{};
  uint8_t attribute_index_ = 0;
  bool attribute_flipflop_data_ = false;
  std::array<uint8_t, 32> crtc_{};
  uint8_t crtc_index_ = 0;
  std::array<uint8_t, 8> sequencer_{};
  uint8_t sequencer_index_ = 0;
  std::array<uint8_t, 16> graphics_controller_{};
  uint8_t graphics_index_ = 0;
  uint8_t misc_output_ = 0x67;
  std::vector<uint8_t> font_;  // 256 glyphs x 32 rows (the font plane, block 0)
  std::vector<uint8_t> display_memory_;
  uint16_t window_position_ = 0;  // in granularity units
  bool window_dirty_ = false;
  uint64_t mode_origin_ns_ = 0;
  uint64_t next_retrace_us_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace platform
