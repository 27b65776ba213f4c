#include "textui/article_viewer.h"

#include <algorithm>

#include "resources/resource_file.h"
#include "platform/services.h"
#include "textui/fader.h"
#include "textui/text_mode.h"

namespace kirna {

using platform::InPort;
using platform::OutPort;

uint16_t autoScroll = 0;

const std::array<uint8_t, 160> StatusRow = [] {
  std::array<uint8_t, 160> row{};
  const uint8_t left[8] = {0xFA, 0x01, 0xF9, 0x09, 0xFE, 0x03, 0x5B, 0x0B};
  const uint8_t right[8] = {0x5D, 0x0B, 0xFE, 0x03, 0xF9, 0x09, 0xFA, 0x01};
  for (int i = 0; i < 8; ++i) row[i] = left[i];
  for (int cell = 4; cell <= 75; ++cell) {
    row[cell * 2] = 0xC4;
    row[cell * 2 + 1] = 0x08;
  }
  for (int i = 0; i < 8; ++i) row[152 + i] = right[i];
  return row;
}();

const std::array<uint8_t, 10> PositionMarker = {0xCD, 0x07, 0x29, 0x0F, 0x2A, 0x0F, 0x28, 0x0F, 0xCD, 0x07};

namespace {

constexpr uint16_t kToTop = 0xFFFF;
constexpr uint16_t kToEnd = 0xFFFE;
constexpr int kVisibleRows = 23;
// Text memory holds 32 KiB; the article starts behind the status row.
constexpr uint32_t kArticleRoom = 0x8000 - 160;

enum class Direction { kNone, kUp, kDown };

struct Viewer {
  uint16_t topRow = 0;
  int8_t fineScroll = 2;
  uint16_t momentum = 0;
  Direction direction = Direction::kNone;
  bool firstPass = false;
  int32_t rows = 0;  // L: whole rows of the article
  bool leave = false;
};

void WriteCrtc(uint8_t index, uint8_t value) {
  OutPort(0x3D4, index);
  OutPort(0x3D5, value);
}

void WriteStartAddress(uint16_t address) {
  WriteCrtc(0x0C, uint8_t(address >> 8));
  WriteCrtc(0x0D, uint8_t(address & 0xFF));
}

void WaitOutsideRetrace() {
  while (InPort(0x3DA) & 0x08) {
  }
}

void WaitHorizontalBlanks() {
  for (int i = 0; i < 16; ++i) {
    while (InPort(0x3DA) & 0x01) {
    }
    while (!(InPort(0x3DA) & 0x01)) {
    }
  }
}

void CountMomentum(Viewer& v, uint16_t keep) {
  if (v.momentum == 0) {
    v.direction = Direction::kNone;
  } else if (v.momentum != keep) {
    --v.momentum;
  }
}

void StepDown(Viewer& v) {
  CountMomentum(v, kToEnd);
  // The end: the last 23 rows are on screen.
  if (int32_t(v.topRow) > v.rows - 24) {
    if (autoScroll) v.leave = true;
    return;
  }
  ++v.fineScroll;
  if (v.fineScroll < 16) {
    WaitOutsideRetrace();
    WriteCrtc(0x08, uint8_t(v.fineScroll));
    return;
  }
  v.fineScroll = 0;
  ++v.topRow;
  const uint16_t address = StartAddressOfRow(v.topRow);
  WaitHorizontalBlanks();
  WriteCrtc(0x08, 0);
  WriteStartAddress(address);
}

void StepUp(Viewer& v) {
  CountMomentum(v, kToTop);
  --v.fineScroll;
  if (v.fineScroll >= 0) {
    WaitOutsideRetrace();
    WriteCrtc(0x08, uint8_t(v.fineScroll));
    return;
  }
  v.fineScroll = 0;
  if (v.topRow == 0) return;  // the very top
  v.fineScroll = 15;
  --v.topRow;
  const uint16_t address = StartAddressOfRow(v.topRow);
  WaitHorizontalBlanks();
  WriteCrtc(0x08, 15);
  WriteStartAddress(address);
}

void DrawStatusRow(const Viewer& v) {
  uint8_t* text = platform::Memory(platform::kTextSegment, 0);
  std::copy(StatusRow.begin(), StatusRow.end(), text);
  const int pos = MarkerPosition(v.topRow, uint8_t(v.fineScroll), uint32_t(v.rows));
  for (int i = 0; i < 5; ++i) {
    const int cell = pos + i;
    if (cell < 4 || cell > 74) continue;  // the marker is cut at the ends of the line
    text[cell * 2] = PositionMarker[i * 2];
    text[cell * 2 + 1] = PositionMarker[i * 2 + 1];
  }
}

bool KeyWaiting() { return platform::BiosKeyWaiting(); }

void TakeKey() { platform::BiosReadKey(); }

}  // namespace

uint16_t StartAddressOfRow(uint16_t topRow) {
  const uint32_t offset = uint32_t(topRow) * 160;
  // The modulus never acts on an article of up to 197 rows. Past that it would bring the
  // top of the article back under a later row, so longer articles (up to the 203 rows that
  // fit in text memory) simply go on down.
  if (offset >= 28000) return uint16_t(80 + offset / 2);
  return uint16_t(80 + (offset % 28000) / 2);
}

int MarkerPosition(uint16_t topRow, uint8_t fineScroll, uint32_t rows) {
  // An article of 23 rows or fewer cannot scroll: its marker stands at the end.
  if (rows <= uint32_t(kVisibleRows)) return 72;
  if (uint32_t(topRow) == rows - 23) return 72;
  const uint32_t a = uint32_t(topRow) * 71 + uint32_t(fineScroll) * 4;
  return int(std::min<uint32_t>(a / (rows - 23) + 2, 72));
}

void SetLineCompare(uint16_t value) {
  WriteCrtc(0x18, uint8_t(value & 0xFF));
  // Bits 8 and 9 live in registers 07h (bit 4) and 09h (bit 6): a 0 clears the register's
  // bit, a 1 leaves it as it is.
  OutPort(0x3D4, 0x07);
  uint8_t overflow = InPort(0x3D5);
  if (!(value & 0x100)) overflow &= uint8_t(~0x10);
  OutPort(0x3D5, overflow);
  OutPort(0x3D4, 0x09);
  uint8_t max_scan = InPort(0x3D5);
  if (!(value & 0x200)) max_scan &= uint8_t(~0x40);
  OutPort(0x3D5, max_scan);
}

namespace {

// Clears the screen to black, puts the status row (unless the article scrolls by itself)
// and the article's rows into text memory, and waits for the fade-in to start.
void OpenArticle(Viewer& v, ResourceRef article) {
  // What fits behind the status row is read; a longer article is cut at the end of text
  // memory and scrolls as far as it was read.
  const uint32_t length = std::min(article.length, kArticleRoom);
  v.rows = int32_t(length / 160);

  WaitRetrace();
  SetTextMode();
  WaitRetrace();
  HideCursor();
  SetBlackPalette();

  WaitRetrace();
  SetLineCompare(384);
  WriteStartAddress(0x0050);
  WaitRetrace();

  if (!autoScroll) {
    v.firstPass = true;
    uint8_t* text = platform::Memory(platform::kTextSegment, 0);
    std::copy(StatusRow.begin(), StatusRow.end(), text);
    WriteStartAddress(0x0050);
  }

  OpenAt(article.offset);
  // One read moves at most 65,535 bytes; every article fits in one.
  Read(platform::FarPtr{160, platform::kTextSegment}, uint16_t(std::min<uint32_t>(length, 0xFFFF)));

  SetBlackPalette();
  TargetPalette = StartupPalette;
  WriteCrtc(0x08, uint8_t(v.fineScroll));
  FadeLevel = 0;

  WaitRetrace();
  PauseTicks();
}

// The mouse's motion since the last pass sets the momentum and its direction.
void FollowMouse(Viewer& v) {
  const platform::MouseMickeys motion = platform::MouseMotion();
  if (motion.dx != 0 || motion.dy != 0) {
    const int16_t s = int16_t(motion.dx + motion.dy);
    if (s >= 0) {
      v.momentum = uint16_t(s);
      v.direction = Direction::kDown;
    } else {
      v.momentum = uint16_t(~s);
      v.direction = Direction::kUp;
    }
  }
}

// One pass's key (the code last delivered to port 60h; Down while scrolling by itself).
void HandleKey(Viewer& v, uint8_t code) {
  switch (code) {
    case platform::kScanDown:
    case platform::kScanRight:
      v.momentum = 0;
      v.direction = Direction::kNone;
      StepDown(v);
      break;
    case platform::kScanUp:
    case platform::kScanLeft:
      v.momentum = 0;
      v.direction = Direction::kNone;
      StepUp(v);
      break;
    case platform::kScanPgUp:
      if (v.direction != Direction::kUp) {
        v.momentum = 368;
        v.direction = Direction::kUp;
      }
      StepUp(v);
      break;
    case platform::kScanPgDn:
      if (v.direction != Direction::kDown) {
        v.momentum = 368;
        v.direction = Direction::kDown;
      }
      StepDown(v);
      break;
    case platform::kScanHome:
      v.momentum = kToTop;
      StepUp(v);
      break;
    case platform::kScanEnd:
      v.momentum = kToEnd;
      StepDown(v);
      break;
    default:
      if (v.momentum == 0) {
        v.direction = Direction::kNone;
      } else if (v.momentum == kToTop) {
        StepUp(v);
      } else if (v.momentum == kToEnd) {
        StepDown(v);
      } else if (v.direction == Direction::kDown) {
        StepDown(v);
      } else if (v.direction == Direction::kUp) {
        StepUp(v);
      }
      break;
  }
}

}  // namespace

void ViewArticle(ResourceRef article) {
  Viewer v;
  OpenArticle(v, article);

  while (!v.leave) {
    if (!v.firstPass) {
      if (KeyWaiting()) TakeKey();
      WaitMicros = v.momentum != 0 ? 1500 : 3000;
      WaitMicroseconds();
      if (FadeLevel != 64) {
        WaitMicros = 3000;
        FadeInStep();
      }
    }
    if (autoScroll) {
      WaitMicros = 7500;
      WaitMicroseconds();
    } else {
      v.firstPass = false;
      DrawStatusRow(v);
    }

    const uint8_t port = InPort(0x60);
    const uint8_t code = autoScroll ? platform::kScanDown : port;

    if (platform::MouseButtons() == 1) break;

    FollowMouse(v);

    if (port == platform::kScanEsc || port == platform::kScanEnter || port == platform::kScanSpace) break;

    HandleKey(v, code);
  }

  WaitMicros = 3000;
  FadeOut();
  WaitRetrace();
  WaitRetrace();
  SetTextMode();
  WaitRetrace();
  HideCursor();
  WaitRetrace();
  if (!autoScroll && KeyWaiting()) TakeKey();
  autoScroll = 0;
  Close();
}

}  // namespace kirna
