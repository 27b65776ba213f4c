// The adapter: DAC ports, retrace timing, the CRTC protect bit, the scan-line sources of
// the split screen, and the VESA window.
#include <cstring>

#include "platform/mouse.h"
#include "platform/vga.h"
#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class VgaTest : public MachineTest {
 protected:
  void Crtc(uint8_t index, uint8_t value) {
    platform::OutPort(0x3D4, index);
    platform::OutPort(0x3D5, value);
  }
  platform::Regs Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    platform::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = 0x2000;
    platform::Int86(0x10, r);
    return r;
  }
};

TEST_F(VgaTest, DacAutoIncrementsAndKeepsSixBits) {
  platform::OutPort(0x3C8, 255);
  for (uint8_t v : {0x3F, 0x40, 0xFF, 1, 2, 3}) platform::OutPort(0x3C9, v);
  EXPECT_EQ(pc().vga().dac()[765], 0x3F);
  EXPECT_EQ(pc().vga().dac()[766], 0x00);
  EXPECT_EQ(pc().vga().dac()[767], 0x3F);
  EXPECT_EQ(pc().vga().dac()[0], 1);  // wrapped to entry 0
  platform::OutPort(0x3C7, 255);
  EXPECT_EQ(platform::InPort(0x3C9), 0x3F);
  EXPECT_EQ(platform::InPort(0x3C9), 0x00);
  EXPECT_EQ(platform::InPort(0x3C9), 0x3F);
  EXPECT_EQ(platform::InPort(0x3C9), 1);
}

TEST_F(VgaTest, RetraceComesSeventyTimesASecondAndIsShort) {
  int starts = 0, polls_in_retrace = 0;
  bool was = false;
  const uint64_t end = pc().now_us() + 1000000;
  while (pc().now_us() < end) {
    const bool now = platform::InPort(0x3DA) & 0x08;
    if (now && !was) ++starts;
    polls_in_retrace += now;
    was = now;
  }
  EXPECT_EQ(starts, 70);
  // Two lines of 31.8 us in every 14.27 ms frame.
  EXPECT_NEAR(double(polls_in_retrace) / starts, 63.0, 3.0);
  EXPECT_GE(host_.retraces, 69);
}

TEST_F(VgaTest, ProtectBitLeavesOnlyLineCompareBitEightWritable) {
  Crtc(0x07, 0x00);
  EXPECT_EQ(pc().vga().crtc(0x07), 0x0F);  // 1Fh with bit 4 cleared
  Crtc(0x06, 0x00);
  EXPECT_EQ(pc().vga().crtc(0x06), 0xBF);
}

TEST_F(VgaTest, SplitScreenShowsMemoryRowZeroBelowLineCompare) {
  Crtc(0x18, 0x80);  // line compare 384 (bit 8 stays in 07h; bit 9 cleared in 09h)
  Crtc(0x09, 0x0F);
  Crtc(0x0C, 0x00);
  Crtc(0x0D, 0x50);  // memory row 1 on top
  Crtc(0x08, 2);
  EXPECT_EQ(pc().vga().line_compare(), 384);
  const auto top = pc().vga().TextScanSource(0);
  EXPECT_EQ(top.row_offset, 160u);
  EXPECT_EQ(top.glyph_line, 2);
  const auto last_scrolled = pc().vga().TextScanSource(384);
  EXPECT_EQ(last_scrolled.row_offset, 160u + 24 * 160);
  EXPECT_EQ(last_scrolled.glyph_line, (384 + 2) % 16);
  const auto status = pc().vga().TextScanSource(385);
  EXPECT_EQ(status.row_offset, 0u);
  EXPECT_EQ(status.glyph_line, 0);
}

TEST_F(VgaTest, ModeSetClearsTextAndResetsRegisters) {
  std::memset(pc().At(0xB800, 0), 'x', 100);
  Crtc(0x18, 0x10);
  Video(0x0003);
  EXPECT_EQ(pc().At(0xB800, 0)[0], ' ');
  EXPECT_EQ(pc().At(0xB800, 0)[1], 0x07);
  EXPECT_EQ(pc().vga().line_compare(), 0x3FF);
}

TEST_F(VgaTest, CrunchedFontKeepsScanLinesFourteenAndFifteen) {
  uint8_t* font = pc().At(0x2000, 0);
  std::memset(font, 0xAA, 4096);
  platform::Regs load;
  load.ax = 0x1100;
  load.bx = 0x1000;
  load.cx = 256;
  load.es = 0x2000;
  platform::Int86(0x10, load);
  Video(0x1101);
  const uint8_t* plane = pc().vga().font_plane();
  EXPECT_EQ(plane['A' * 32 + 14], 0xAA);
  EXPECT_EQ(plane['A' * 32 + 15], 0xAA);
  EXPECT_NE(plane['A' * 32 + 5], 0xAA);
}

class VesaTest : public VgaTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(VesaTest, WindowsLandInDisplayMemory) {
  platform::PcConfig c;
  c.vesa_granularity_kib = GetParam();
  Boot(c);
  platform::Regs info = Video(0x4F01, 0, 0x0101);
  ASSERT_EQ(info.ax, 0x004F);
  EXPECT_EQ(pc().Peek16(0x20004), GetParam());
  ASSERT_EQ(Video(0x4F02, 0x0101).ax, 0x004F);
  for (int n = 0; n < 5; ++n) {
    Video(0x4F05, 0, 0, uint16_t(n * (64 / GetParam())));
    std::memset(pc().At(0xA000, 0), n + 1, 0x10000);
  }
  platform::OutPort(0x3C8, 0);
  for (int i = 0; i < 768; ++i) platform::OutPort(0x3C9, uint8_t(i / 3 % 64));
  platform::Frame frame;
  pc().vga().Render(&frame);
  ASSERT_EQ(frame.width, 640);
  // Pixel y x 640 + x shows window (y x 640 + x) / 65,536 + 1.
  for (uint32_t at : {0u, 65535u, 65536u, 102u * 640 + 255, 102u * 640 + 256, 307199u}) {
    EXPECT_EQ(frame.pixels[at], pc().vga().DacRgb(int(at / 65536 + 1))) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Granularities, VesaTest, ::testing::Values(64, 4),
                         [](const ::testing::TestParamInfo<uint16_t>& info) { return std::to_string(info.param) + "KiB"; });

TEST_F(VgaTest, NoVesaBiosLeavesAxWithoutTheAnswer) {
  platform::PcConfig c;
  c.vesa_granularity_kib = 0;
  Boot(c);
  EXPECT_NE(Video(0x4F01, 0, 0x0101).ax, 0x004F);
}

}  // namespace

// The mouse driver's text pointer: the cell's attribute through the screen mask 77FFh
// (blink and the bright bits dropped), then the cursor mask 7700h (colours inverted).
// The pointer cell must look exactly like a cell of the expected attribute.
TEST_F(VgaTest, TextPointerKeepsTheScreenMaskBitsThenInverts) {
  Video(0x0003);
  platform::Regs mouse;
  mouse.ax = 0x0000;
  platform::Int86(0x33, mouse);
  mouse.ax = 0x0001;
  platform::Int86(0x33, mouse);
  const int row = pc().mouse().y() / 8, column = pc().mouse().x() / 8;
  struct Case {
    uint8_t attribute, shown;
  };
  for (const Case& k : {Case{0x0F, 0x70}, Case{0x07, 0x70}, Case{0x1E, 0x61}, Case{0xF0, 0x07}, Case{0x70, 0x07}}) {
    uint8_t* text = pc().At(0xB800, 0);
    text[(row * 80 + column) * 2] = 'A';
    text[(row * 80 + column) * 2 + 1] = k.attribute;
    text[2] = 'A';  // column 1: the text cursor blinks in column 0
    text[3] = k.shown;
    platform::Frame frame;
    pc().vga().Render(&frame);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x)
        ASSERT_EQ(frame.pixels[size_t(row * 16 + y) * 720 + column * 9 + x], frame.pixels[size_t(y) * 720 + 9 + x])
            << std::hex << int(k.attribute) << " at " << x << "," << y;
  }
}
