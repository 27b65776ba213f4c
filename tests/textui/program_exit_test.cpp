// The whole program in one machine, sound off: after the reader has chosen another font,
// the exit still leaves DOS in text mode 3 with the Normal glyphs and the cursor on.
#include <vector>

#include "resources/catalogue.h"
#include "flow/run_loop.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/text_mode.h"

namespace {

using testing_support::ScreenTest;

class ProgramExitTest : public ScreenTest {};

TEST_F(ProgramExitTest, EndsWithCodeZeroInTextModeThreeWithTheNormalFont) {
  platform::PcConfig config;
  config.command_tail = "nosb";
  Boot(config);
  Key(2000 * kMs, 0x39);  // first intro picture
  Key(5000 * kMs, 0x39);  // second
  Key(8000 * kMs, 0x01);  // the intro article
  Key(10000 * kMs, 0x3B);  // options over the main menu
  Key(11500 * kMs, 0x1B);  // Small -> Normal
  Key(11700 * kMs, 0x1B);  // Normal -> Crunched
  Key(11900 * kMs, 0x0C);  // song 2 -> 1
  Key(12100 * kMs, 0x01);  // back to the main menu
  Key(13500 * kMs, 0x01);  // and out: the exit picture
  Probe(15500 * kMs, [](platform::Pc& pc) { EXPECT_TRUE(pc.vga().graphics()) << "the exit picture"; });
  Key(16000 * kMs, 0x39);  // the closing article scrolls by itself to its end
  int code = -1;
  try {
    kirna::ProgramMain();
  } catch (const platform::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(pc().vga().mode(), 3);
  EXPECT_TRUE(pc().vga().cursor_enabled());
  EXPECT_EQ(kirna::fontMode, kirna::Normal);
  EXPECT_EQ(kirna::currentSong, 3) << "the exit plays song 3 whatever played before";
  const std::vector<uint8_t> normal = CardBytes(kirna::res::FONT_NORMAL.offset, kirna::kFontBytes);
  for (int n = 0; n < 256; ++n)
    for (int r = 0; r < 16; ++r)
      ASSERT_EQ(pc().vga().font_plane()[n * 32 + r], normal[n * 16 + r]) << "glyph " << n << " line " << r;
  EXPECT_EQ(host_.console_since_mode_set(), "") << "DOS is left with a clear screen";
}

}  // namespace
