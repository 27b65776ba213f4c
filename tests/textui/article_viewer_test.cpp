// The article viewer: scan-line scrolling by mouse motion and keys, where the CRTC start
// address and preset row scan stand after each move, the position marker on the status
// row, the ways out, and the closing article in auto mode.
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/vga.h"
#include "support/screen_fixture.h"
#include "textui/article_viewer.h"
#include "textui/fader.h"

namespace {

using testing_support::ScreenTest;

TEST(ArticleViewerArithmetic, MarkerPosition) {
  struct Case {
    uint16_t top_row;
    uint8_t fine;
    uint32_t rows;
    int pos;
  } const cases[] = {
      {0, 0, 59, 2},   {0, 2, 59, 2},   {0, 8, 59, 2},  {0, 9, 59, 3},    // 36 scan lines give one cell
      {34, 15, 59, 70}, {35, 0, 59, 71}, {35, 15, 59, 72}, {36, 0, 59, 72},  // the end: 72, not 73
      {0, 2, 106, 2},  {41, 8, 106, 37}, {83, 0, 106, 72}, {82, 15, 106, 72},
      {1, 0, 24, 72},  {0, 15, 24, 62},  // the shortest article that can scroll, one row of travel
  };
  for (const Case& c : cases)
    EXPECT_EQ(kirna::MarkerPosition(c.top_row, c.fine, c.rows), c.pos)
        << "topRow " << c.top_row << " fineScroll " << int(c.fine) << " of " << c.rows << " rows";
}

TEST(ArticleViewerArithmetic, StartAddressShowsTheRowBelowTheStatusRow) {
  const std::pair<uint16_t, uint16_t> cases[] = {{0, 80}, {1, 160}, {23, 1920}, {83, 6720}, {174, 14000}};
  for (const auto& [row, address] : cases) EXPECT_EQ(kirna::StartAddressOfRow(row), address) << "topRow " << row;
}

class ArticleViewerTest : public ScreenTest {
 protected:
  struct Position {
    int top_row, fine;
    bool operator==(const Position&) const = default;
  };
  Position Now() {
    const platform::Vga& vga = pc().vga();
    return Position{vga.start_address() / 80 - 1, vga.preset_row_scan()};
  }
  void ExpectAt(uint64_t at_us, Position expected) {
    Probe(at_us, [this, expected, at_us](platform::Pc& pc) {
      EXPECT_EQ(pc.vga().line_compare(), 384) << "at " << at_us / 1000 << " ms";
      EXPECT_EQ(pc.vga().start_address(), 80 * (expected.top_row + 1)) << "at " << at_us / 1000 << " ms";
      EXPECT_EQ(pc.vga().preset_row_scan(), expected.fine) << "at " << at_us / 1000 << " ms";
    });
  }
  // Memory row 0: the status row with the marker's visible cells from `first`.
  void ExpectMarker(uint64_t at_us, int pos) {
    Probe(at_us, [this, pos, at_us](platform::Pc&) {
      std::vector<uint8_t> row(kirna::StatusRow.begin(), kirna::StatusRow.end());
      for (int i = 0; i < 5; ++i) {
        const int cell = pos + i;
        if (cell < 4 || cell > 74) continue;
        row[cell * 2] = kirna::PositionMarker[i * 2];
        row[cell * 2 + 1] = kirna::PositionMarker[i * 2 + 1];
      }
      for (int cell = 0; cell < 80; ++cell) {
        EXPECT_EQ(TextMemory()[cell * 2], row[cell * 2]) << "cell " << cell << " at " << at_us / 1000 << " ms";
        EXPECT_EQ(TextMemory()[cell * 2 + 1], row[cell * 2 + 1]) << "cell " << cell << " at " << at_us / 1000 << " ms";
      }
    });
  }
};

// The loop runs from about 0.9 s (after the black pause) and is bright from about 1.3 s.
constexpr uint64_t kRunning_us = 1500 * 1000;

TEST_F(ArticleViewerTest, MouseMotionStepsScanLinesAndTheFourteenthStepIsAWholeRow) {
  ExpectAt(kRunning_us, {0, 2});
  ExpectMarker(kRunning_us, 2);
  Mouse(1600 * kMs, 13, 0);
  ExpectAt(1700 * kMs, {0, 15});
  Mouse(1800 * kMs, 0, 1);  // the 14th: preset row scan 0 and memory row 2 on top
  ExpectAt(1900 * kMs, {1, 0});
  Mouse(2000 * kMs, -1, 0);  // -1 gives no step
  ExpectAt(2100 * kMs, {1, 0});
  Mouse(2200 * kMs, 0, -5);  // -5 gives four up
  ExpectAt(2300 * kMs, {0, 12});
  Mouse(2400 * kMs, -14, 0);  // thirteen up: twelve reach the very top, the last does nothing
  ExpectAt(2500 * kMs, {0, 0});
  ExpectMarker(2500 * kMs, 2);
  Mouse(2600 * kMs, 2, 3);  // +5 gives five down
  ExpectAt(2700 * kMs, {0, 5});
  Key(2800 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
}

TEST_F(ArticleViewerTest, AtEntryTwoUpStepsReachTheTopAndAThirdDoesNothing) {
  Mouse(kRunning_us, 0, -3);  // two steps
  ExpectAt(1600 * kMs, {0, 0});
  Mouse(1700 * kMs, 0, -2);  // one more
  ExpectAt(1800 * kMs, {0, 0});
  Mouse(1900 * kMs, 0, 1);
  ExpectAt(2000 * kMs, {0, 1});
  Key(2100 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
}

TEST_F(ArticleViewerTest, PgDnMoves368ScanLinesAndASecondPgDnDoesNotRestartTheCount) {
  Key(kRunning_us, 0xE051);
  Key(1700 * kMs, 0xE051);  // while the first still runs
  ExpectAt(3000 * kMs, {23, 2});
  Key(3100 * kMs, 0xE049);  // PgUp goes back the same way
  ExpectAt(4000 * kMs, {0, 2});
  Key(4100 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
}

TEST_F(ArticleViewerTest, MotionThatAddsUpToZeroStopsAPageScroll) {
  Key(kRunning_us, 0xE051);
  Mouse(1600 * kMs, 3, -3);
  Position stopped{};
  Probe(1700 * kMs, [&](platform::Pc&) { stopped = Now(); });
  Probe(2300 * kMs, [&](platform::Pc&) {
    EXPECT_EQ(Now(), stopped);
    EXPECT_GT(stopped.top_row, 0);
    EXPECT_LT(stopped.top_row, 23);
  });
  Key(2400 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
}

TEST_F(ArticleViewerTest, HomeAndEndRunToTheEndsOfTheShortestArticleAndTheMarkerIsCut) {
  // 59 rows: the end is topRow 36, fineScroll 0.
  ExpectMarker(kRunning_us, 2);
  Key(kRunning_us, 0xE04F);  // End
  ExpectAt(3000 * kMs, {36, 0});
  ExpectMarker(3000 * kMs, 72);
  Key(3100 * kMs, 0xE050);  // Down at the end does nothing
  ExpectAt(3300 * kMs, {36, 0});
  Mouse(3400 * kMs, 0, -17);  // sixteen up
  ExpectAt(3600 * kMs, {35, 0});
  ExpectMarker(3600 * kMs, 71);
  Key(3700 * kMs, 0xE047);  // Home, then nothing: to the top, and it stays there
  ExpectAt(5000 * kMs, {0, 0});
  ExpectAt(5300 * kMs, {0, 0});
  Mouse(5400 * kMs, 0, 9);  // motion overrides the to-top state
  ExpectAt(5600 * kMs, {0, 9});
  ExpectMarker(5600 * kMs, 3);
  Key(5700 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_14);
}

TEST_F(ArticleViewerTest, UpKeyCancelsARunToTheEnd) {
  Key(kRunning_us, 0xE04F);
  Key(1550 * kMs, 0xE048);
  Position stopped{};
  Probe(1700 * kMs, [&](platform::Pc&) { stopped = Now(); });
  Probe(2500 * kMs, [&](platform::Pc&) {
    EXPECT_EQ(Now(), stopped);
    EXPECT_LT(stopped.top_row, 83);
  });
  Key(2600 * kMs, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
}

TEST_F(ArticleViewerTest, LeavesOnEscEnterSpaceAndTheLeftButtonAlone) {
  struct Case {
    const char* name;
    uint16_t key;  // 0: the left button
  } const cases[] = {{"Esc", 0x01}, {"Enter", 0x1C}, {"Space", 0x39}, {"left button", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(platform::PcConfig{});
    host_.deadline_us = 10'000'000;
    Buttons(kRunning_us, 2);  // right alone, and both, do not leave
    Buttons(1600 * kMs, 3);
    Buttons(1700 * kMs, 0);
    ExpectAt(1800 * kMs, {0, 2});
    if (c.key) Key(1900 * kMs, c.key);
    else Buttons(1900 * kMs, 1);
    kirna::ViewArticle(kirna::res::TXT_S3_12);
    EXPECT_LT(pc().now_us(), 3000 * kMs);
    EXPECT_EQ(kirna::autoScroll, 0);
    EXPECT_EQ(pc().dos().open_files(), 0);
    EXPECT_FALSE(pc().vga().graphics());
    EXPECT_FALSE(pc().vga().cursor_enabled());
    EXPECT_NE(pc().vga().line_compare(), 384);  // the mode set put the normal display back
    EXPECT_EQ(pc().vga().start_address(), 0);
    EXPECT_EQ(pc().keyboard().buffered_keys(), 0);
    EXPECT_EQ(kirna::FadeLevel, -1);
  }
}

TEST_F(ArticleViewerTest, EscDuringTheFadeInJumpsToFullBrightnessBeforeFadingOut) {
  const int grey = kirna::StartupPalette[7 * 3];  // light grey, the colour of plain text
  ASSERT_GT(grey, 32);
  int shown_at_esc = -1, brightest_after = -1;
  constexpr uint64_t kEsc_us = 1000 * kMs;
  OnEveryWait([&](platform::Pc& pc, uint32_t) {
    if (pc.now_us() < kEsc_us) shown_at_esc = pc.vga().dac()[7 * 3];
    else brightest_after = std::max<int>(brightest_after, pc.vga().dac()[7 * 3]);
  });
  Key(kEsc_us, 0x01);
  kirna::ViewArticle(kirna::res::TXT_S3_12);
  EXPECT_LT(shown_at_esc, grey - 1) << "Esc came after the fade-in";
  EXPECT_EQ(brightest_after, grey - 1);
}

TEST_F(ArticleViewerTest, AutoModeScrollsTheClosingArticleToItsEndAndKeepsAKey) {
  // 17,080 bytes: 106 whole rows and a 120-byte partial row; the end is topRow 83.
  int last_position = 2, top_row_reached = 0, largest_step = 0;
  std::string row_above_status;
  std::vector<uint8_t> status_memory_row;
  OnEveryWait([&](platform::Pc& pc, uint32_t) {
    if (pc.vga().line_compare() != 384) return;
    const int position = (pc.vga().start_address() / 80 - 1) * 16 + pc.vga().preset_row_scan();
    largest_step = std::max(largest_step, std::abs(position - last_position));
    last_position = position;
    if (pc.vga().start_address() / 80 - 1 > top_row_reached) {
      top_row_reached = pc.vga().start_address() / 80 - 1;
      row_above_status = VisibleRow(23);
      status_memory_row.assign(TextMemory(), TextMemory() + 160);
    }
  });
  Key(3000 * kMs, 0x1E);     // other keys do not stop it
  Key(4000 * kMs, 0xE049);   // PgUp has no effect
  Key(4500 * kMs, 0xE048);   // nor Up
  kirna::autoScroll = 1;
  kirna::ViewArticle(kirna::res::TXT_CLOSING);
  EXPECT_EQ(top_row_reached, 83);
  EXPECT_EQ(last_position, 83 * 16);
  EXPECT_EQ(largest_step, 1) << "one scan line a pass at most";
  EXPECT_EQ(row_above_status.substr(0, 28), " TXT_CLOSING row 107 of 107 ");
  for (int cell = 0; cell < 80; ++cell) {
    const uint8_t c = status_memory_row[cell * 2];
    EXPECT_TRUE(c == ' ' || c == 0) << "memory row 0 stays blank in auto mode, cell " << cell;
  }
  EXPECT_EQ(kirna::autoScroll, 0);
}

}  // namespace
