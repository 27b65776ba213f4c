// The picture the adapter scans out, made from one moment's state.
#include <algorithm>
#include <array>

#include "platform/mouse.h"
#include "platform/vga.h"

namespace platform {

Vga::ScanSource Vga::TextScanSource(int y) const {
  const int height = character_height();
  const uint32_t stride = uint32_t(crtc_[0x13]) * 4;  // bytes of text memory per row
  const int compare = line_compare();
  // Above and at the line compare the picture starts at the start address with the preset
  // row scan; below it the adapter starts again from offset 0 at the glyphs' top line.
  if (y <= compare) {
    const int line = y + preset_row_scan();
    return ScanSource{(uint32_t(start_address()) * 2 + uint32_t(line / height) * stride) % kTextBytes,
                      line % height};
  }
  const int line = y - compare - 1;
  return ScanSource{(uint32_t(line / height) * stride) % kTextBytes, line % height};
}

VisibleText Vga::Text() const {
  VisibleText rows{};
  const uint8_t* text = pc_.Linear(kTextBase);
  for (int row = 0; row < 25; ++row) {
    const ScanSource source = TextScanSource(row * 16 + 8);
    for (int column = 0; column < 80; ++column) {
      const uint32_t at = (source.row_offset + uint32_t(column) * 2) % kTextBytes;
      rows[row][column] = TextCell{text[at], text[(at + 1) % kTextBytes]};
    }
  }
  return rows;
}

void Vga::Render(Frame* out) {
  const Mouse& mouse = pc_.mouse();
  if (graphics()) {
    FlushWindow();
    out->width = 640;
    out->height = 480;
    out->pixels.resize(640 * 480);
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = DacRgb(i);
    for (int i = 0; i < 640 * 480; ++i) out->pixels[i] = lut[display_memory_[i]];
    return;
  }

  out->width = 720;
  out->height = 400;
  out->pixels.resize(720 * 400);
  uint32_t colours[16];
  for (int c = 0; c < 16; ++c) colours[c] = DacRgb(DacIndexOfTextColour(c));
  const uint8_t* text = pc_.Linear(kTextBase);
  const bool blink = blink_enabled();
  const bool blink_off_phase = (frames_ / 16) & 1;
  const bool cursor_on = cursor_enabled() && ((frames_ / 8) & 1) == 0;
  const int cursor_start = crtc_[0x0A] & 0x1F, cursor_end = crtc_[0x0B] & 0x1F;
  const uint32_t cursor_offset = (uint32_t(cursor_location()) * 2) % kTextBytes;
  const bool line_graphics = attribute_[0x10] & 0x04;
  const int pointer_row = mouse.pointer_visible() ? mouse.y() / 8 : -1;
  const int pointer_column = mouse.x() / 8;

  // For every glyph byte, which of its eight dots are set, as whole-pixel masks: the
  // inner loop then picks foreground or background without a branch.
  static const auto kDotMasks = [] {
    std::array<std::array<uint32_t, 8>, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
      for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFFFFFFFFu : 0;
    return masks;
  }();

  for (int y = 0; y < 400; ++y) {
    const ScanSource source = TextScanSource(y);
    uint32_t* dst = &out->pixels[size_t(y) * 720];
    const bool pointer_line = y / 16 == pointer_row;
    const uint8_t* glyph_line = &font_[source.glyph_line];
    const bool cursor_line = cursor_on && source.glyph_line >= cursor_start && source.glyph_line <= cursor_end;
    for (int column = 0; column < 80; ++column, dst += 9) {
      const uint32_t at = (source.row_offset + uint32_t(column) * 2) & (kTextBytes - 1);
      const uint8_t ch = text[at];
      uint8_t attr = text[(at + 1) & (kTextBytes - 1)];
      // The driver's text pointer: the cell ANDed with the screen mask 77FFh (blink and
      // the bright bits go), then XORed with the cursor mask 7700h (colours inverted).
      if (pointer_line && column == pointer_column) attr = uint8_t((attr & 0x77) ^ 0x77);
      int fg = attr & 0x0F, bg = attr >> 4;
      if (blink) {
        bg &= 7;
        if ((attr & 0x80) && blink_off_phase) fg = bg;
      }
      uint8_t bits = glyph_line[size_t(ch) * 32];
      if (cursor_line && at == cursor_offset) bits = 0xFF;
      const uint32_t f = colours[fg], b = colours[bg];
      const std::array<uint32_t, 8>& mask = kDotMasks[bits];
      for (int x = 0; x < 8; ++x) dst[x] = (f & mask[x]) | (b & ~mask[x]);
      // The ninth dot repeats the eighth for the line-drawing characters C0h-DFh.
      dst[8] = (line_graphics && ch >= 0xC0 && ch <= 0xDF && (bits & 1)) ? f : b;
    }
  }
}

}  // namespace platform
