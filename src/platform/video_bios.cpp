// INT 10h: the video BIOS and the VESA BIOS of the emulated adapter.
#include <algorithm>
#include <cstring>

#include "platform/rom_fonts.h"
#include "platform/vga.h"

namespace platform {
namespace {

// BIOS data area fields the video BIOS keeps.
constexpr uint32_t kBdaMode = 0x449, kBdaColumns = 0x44A, kBdaPageSize = 0x44C, kBdaPageStart = 0x44E,
                   kBdaCursor = 0x450, kBdaCursorShape = 0x460, kBdaCrtcPort = 0x463, kBdaRows = 0x484,
                   kBdaCharHeight = 0x485;

// CRTC values of the standard 80x25 text mode with 400 lines; line compare 3FFh.
constexpr uint8_t kMode3Crtc[25] = {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00,
                                    0x4F, 0x0D, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x8E,
                                    0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
// 640x480 with 256 colours, 640 bytes a line.
constexpr uint8_t kMode101Crtc[25] = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00,
                                      0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEA, 0x8C,
                                      0xDF, 0x50, 0x00, 0xE7, 0x04, 0xE3, 0xFF};
// The attribute controller's palette registers in the text modes.
constexpr uint8_t kTextPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The 64 colours of the EGA-compatible text palette: bits rgbRGB, 2/3 and 1/3 intensity.
void LoadTextDac(std::array<uint8_t, 768>& dac) {
  dac.fill(0);
  for (int i = 0; i < 64; ++i) {
    dac[i * 3 + 0] = uint8_t(((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21);
    dac[i * 3 + 1] = uint8_t(((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21);
    dac[i * 3 + 2] = uint8_t((i & 1) * 42 + ((i >> 3) & 1) * 21);
  }
}

// The default palette of the 256-colour modes: the 16 text colours, a grey ramp, and
// hue wheels at three intensities and three saturations.
void LoadGraphicsDac(std::array<uint8_t, 768>& dac) {
  dac.fill(0);
  std::array<uint8_t, 768> text{};
  LoadTextDac(text);
  for (int i = 0; i < 16; ++i) std::memcpy(&dac[i * 3], &text[kTextPalette[i] * 3], 3);
  static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[(16 + i) * 3] = dac[(16 + i) * 3 + 1] = dac[(16 + i) * 3 + 2] = greys[i];
  int index = 32;
  for (int level : {63, 28, 16}) {
    for (int sat = 0; sat < 3; ++sat) {
      const int low = level * sat * 2 / 7;
      for (int hue = 0; hue < 24 && index < 248; ++hue, ++index) {
        const int sector = hue / 4, step = hue % 4;
        const int up = low + (level - low) * step / 4, down = level - (level - low) * step / 4;
        // Blue to magenta to red to yellow to green to cyan and back to blue.
        const int table[6][3] = {{up, low, level},   {level, low, down}, {level, up, low},
                                 {down, level, low}, {low, level, up},   {low, down, level}};
        const int r = table[sector][0], g = table[sector][1], b = table[sector][2];
        dac[index * 3] = uint8_t(r);
        dac[index * 3 + 1] = uint8_t(g);
        dac[index * 3 + 2] = uint8_t(b);
      }
    }
  }
}

}  // namespace

void Vga::LoadGlyphs(const uint8_t* glyphs, int count, int first, int bytes_per_glyph, int block,
                     int rows_to_load) {
  // Only block 0 is displayed by the character map select the BIOS leaves.
  if (block != 0) return;
  for (int i = 0; i < count && first + i < 256; ++i) {
    uint8_t* dst = &font_[size_t(first + i) * 32];
    const uint8_t* src = glyphs + size_t(i) * bytes_per_glyph;
    for (int row = 0; row < std::min(rows_to_load, 32); ++row) dst[row] = src[row];
  }
}

void Vga::SetMode3(bool clear) {
  FlushWindow();
  pc_.host().OnModeSet();
  mode_ = 3;
  std::memcpy(crtc_.data(), kMode3Crtc, sizeof kMode3Crtc);
  attribute_.fill(0);
  std::memcpy(attribute_.data(), kTextPalette, 16);
  attribute_[0x10] = 0x0C;  // line graphics (9th column) and blink on
  attribute_[0x12] = 0x0F;
  attribute_[0x13] = 0x08;
  LoadTextDac(dac_);
  pel_mask_ = 0xFF;
  dac_write_index_ = dac_read_index_ = 0;
  dac_write_component_ = dac_read_component_ = 0;
  std::fill(font_.begin(), font_.end(), 0);
  LoadGlyphs(kRomFont8x16, 256, 0, 16, 0, 16);
  if (clear) {
    uint8_t* text = pc_.Linear(kTextBase);
    for (uint32_t i = 0; i < kTextBytes; i += 2) {
      text[i] = 0x20;
      text[i + 1] = 0x07;
    }
  }
  pc_.Poke8(kBdaMode, 3);
  pc_.Poke16(kBdaColumns, 80);
  pc_.Poke16(kBdaPageSize, 4096);
  pc_.Poke16(kBdaPageStart, 0);
  for (int page = 0; page < 8; ++page) pc_.Poke16(kBdaCursor + page * 2, 0);
  pc_.Poke16(kBdaCursorShape, 0x0D0E);
  pc_.Poke16(kBdaCrtcPort, 0x3D4);
  pc_.Poke8(kBdaRows, 24);
  pc_.Poke16(kBdaCharHeight, 16);
  mode_origin_ns_ = pc_.now_us() * 1000;
  ScheduleRetrace(pc_.now_us());
}

void Vga::SetMode101(bool clear) {
  pc_.host().OnModeSet();
  mode_ = 0x101;
  std::memcpy(crtc_.data(), kMode101Crtc, sizeof kMode101Crtc);
  attribute_.fill(0);
  for (int i = 0; i < 16; ++i) attribute_[i] = uint8_t(i);
  attribute_[0x10] = 0x41;
  attribute_[0x12] = 0x0F;
  LoadGraphicsDac(dac_);
  pel_mask_ = 0xFF;
  if (clear) std::fill(display_memory_.begin(), display_memory_.end(), 0);
  window_position_ = 0;
  std::memcpy(pc_.Linear(kWindowBase), display_memory_.data(), kWindowBytes);
  pc_.Poke8(kBdaMode, 0x62);  // what VESA BIOSes leave for a mode without a BIOS number
  mode_origin_ns_ = pc_.now_us() * 1000;
  ScheduleRetrace(pc_.now_us());
}

void Vga::SetCursorPosition(int row, int column) {
  pc_.Poke8(kBdaCursor, uint8_t(column));
  pc_.Poke8(kBdaCursor + 1, uint8_t(row));
  const uint16_t location = uint16_t(row * 80 + column);
  crtc_[0x0E] = uint8_t(location >> 8);
  crtc_[0x0F] = uint8_t(location & 0xFF);
}

void Vga::Teletype(uint8_t c) {
  if (graphics()) return;  // the program prints only in text mode
  int column = pc_.Peek8(kBdaCursor), row = pc_.Peek8(kBdaCursor + 1);
  uint8_t* text = pc_.Linear(kTextBase);
  switch (c) {
    case '\r': column = 0; break;
    case '\n': ++row; break;
    case 8: if (column > 0) --column; break;
    case 7: break;
    default:
      text[(row * 80 + column) * 2] = c;  // the attribute stays as it is
      if (++column == 80) {
        column = 0;
        ++row;
      }
  }
  if (row == 25) {
    std::memmove(text, text + 160, 24 * 160);
    for (int i = 0; i < 80; ++i) {
      text[24 * 160 + i * 2] = 0x20;
      text[24 * 160 + i * 2 + 1] = 0x07;
    }
    row = 24;
  }
  SetCursorPosition(row, column);
}

void Vga::VesaModeInfo(Regs& r) {
  uint8_t* block = pc_.At(r.es, r.di);
  std::memset(block, 0, 256);
  auto put16 = [block](int offset, uint16_t v) {
    block[offset] = uint8_t(v & 0xFF);
    block[offset + 1] = uint8_t(v >> 8);
  };
  const uint16_t granularity = pc_.config().vesa_granularity_kib;
  put16(0x00, 0x009B);        // supported, colour, graphics, optional info present
  block[0x02] = 0x07;         // window A: exists, readable, writable
  put16(0x04, granularity);   // window granularity in KiB
  put16(0x06, 64);            // window size in KiB
  put16(0x08, 0xA000);        // window A segment
  put16(0x10, 640);           // bytes per scan line
  put16(0x12, 640);
  put16(0x14, 480);
  block[0x16] = 8;            // character cell
  block[0x17] = 16;
  block[0x18] = 1;            // planes
  block[0x19] = 8;            // bits per pixel
  block[0x1A] = 1;            // banks
  block[0x1B] = 4;            // memory model: packed pixel
  block[0x1D] = uint8_t(kDisplayMemoryBytes / 640 / 480 - 1);  // image pages
  block[0x1E] = 1;
  r.ax = 0x004F;
}

void Vga::VideoBios(Regs& r) {
  const bool vesa = pc_.config().vesa_granularity_kib != 0;
  switch (r.ah()) {
    case 0x00:
      if ((r.al() & 0x7F) == 0x03) SetMode3(!(r.al() & 0x80));
      break;
    case 0x01:
      crtc_[0x0A] = r.ch();
      crtc_[0x0B] = r.cl();
      pc_.Poke16(kBdaCursorShape, r.cx);
      break;
    case 0x02:
      if (r.bh() == 0) SetCursorPosition(std::min<int>(r.dh(), 24), std::min<int>(r.dl(), 79));
      break;
    case 0x03:
      r.dx = uint16_t((pc_.Peek8(kBdaCursor + 1) << 8) | pc_.Peek8(kBdaCursor));
      r.cx = pc_.Peek16(kBdaCursorShape);
      break;
    case 0x0E:
      Teletype(r.al());
      break;
    case 0x0F:
      r.ax = uint16_t((80 << 8) | pc_.Peek8(kBdaMode));
      r.bx &= 0x00FF;
      break;
    case 0x10:
      if (r.al() == 0x03) attribute_[0x10] = uint8_t((attribute_[0x10] & ~0x08) | (r.bl() ? 0x08 : 0));
      break;
    case 0x11:
      switch (r.al()) {
        case 0x00:  // user font: ES:BP, CX glyphs from DX, BH bytes each, block BL
          LoadGlyphs(pc_.At(r.es, r.bp), r.cx, r.dx, std::max<int>(r.bh(), 1), r.bl() & 7, r.bh());
          break;
        case 0x01:  // the ROM 8x14 set, loaded into scan lines 0-13; lines 14-15 stay
          LoadGlyphs(kRomFont8x14, 256, 0, 14, r.bl() & 7, 14);
          break;
        case 0x04:
          LoadGlyphs(kRomFont8x16, 256, 0, 16, r.bl() & 7, 16);
          break;
        default:
          break;
      }
      break;
    case 0x4F:
      if (!vesa) return;  // no VESA BIOS: AX comes back unchanged, AL is not 4Fh
      switch (r.al()) {
        case 0x01:
          if ((r.cx & 0x1FF) == 0x101) VesaModeInfo(r);
          else r.ax = 0x014F;
          break;
        case 0x02:
          if ((r.bx & 0x1FF) == 0x101) {
            SetMode101(!(r.bx & 0x8000));
            r.ax = 0x004F;
          } else if ((r.bx & 0x1FF) == 0x003) {
            SetMode3(!(r.bx & 0x8000));
            r.ax = 0x004F;
          } else {
            r.ax = 0x014F;
          }
          break;
        case 0x03:
          r.bx = mode_;
          r.ax = 0x004F;
          break;
        case 0x05:
          if (r.bl() != 0) {
            r.ax = 0x014F;  // only window A exists
          } else if (r.bh() == 0) {
            MoveWindow(r.dx);
            r.ax = 0x004F;
          } else {
            r.dx = window_position_;
            r.ax = 0x004F;
          }
          break;
        default:
          r.ax = 0x014F;
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
