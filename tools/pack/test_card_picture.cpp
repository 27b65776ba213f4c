// Pictures of the test card: the id in large letters over a field that uses all 256 colours,
// a ramp of the whole palette, and a 1-pixel grid every 16 pixels (with the last row and
// column drawn too), so that a lost, doubled or shifted pixel shows.
#include <cstdio>
#include <string_view>

#include "pack/test_card.h"
#include "platform/rom_fonts.h"

namespace kirna::testcard {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kGridStep = 16;

// Palette: 0..63 grey, 64..127 red, 128..191 green, 192..255 blue, each rising 0..63.
// Index 63 is white; index 0 black.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 63;
constexpr uint8_t kGridGrey = 40;

class Canvas {
 public:
  Canvas() : pixels_(size_t{kWidth} * kHeight, kBlack) {}
  void Set(int x, int y, uint8_t index) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[size_t(y) * kWidth + x] = index;
  }
  void Box(int x0, int y0, int w, int h, uint8_t index) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Set(x, y, index);
  }
  // Text in the ROM 8x16 glyphs, each glyph pixel drawn as a `scale` x `scale` block.
  void Text(int x0, int y0, std::string_view text, int scale, uint8_t index) {
    for (char c : text) {
      const uint8_t* glyph = &platform::kRomFont8x16[static_cast<uint8_t>(c) * 16];
      for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 8; ++col)
          if (glyph[row] & (0x80 >> col)) Box(x0 + col * scale, y0 + row * scale, scale, scale, index);
      x0 += 8 * scale;
    }
  }
  std::vector<uint8_t>& pixels() { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

// A text in a black box, centred on x.
void Label(Canvas& canvas, int centre_x, int y, std::string_view text, int scale) {
  const int w = static_cast<int>(text.size()) * 8 * scale;
  canvas.Box(centre_x - w / 2 - 4, y - 4, w + 8, 16 * scale + 8, kBlack);
  canvas.Text(centre_x - w / 2, y, text, scale, kWhite);
}

}  // namespace

std::vector<uint8_t> Picture(const CatalogueEntry& entry) {
  Canvas canvas;
  // Every 16x16 cell of the field takes the next colour, so all 256 appear.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      canvas.Set(x, y, static_cast<uint8_t>(((y / kGridStep) * (kWidth / kGridStep) + x / kGridStep) % 256));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (x % kGridStep == 0 || y % kGridStep == 0 || x == kWidth - 1 || y == kHeight - 1)
        canvas.Set(x, y, kGridGrey);

  const std::string_view id = entry.id;
  const int scale = id.size() * 8 * 6 <= static_cast<size_t>(kWidth - 16) ? 6 : 4;
  Label(canvas, kWidth / 2, 96, id, scale);
  char line[96];
  std::snprintf(line, sizeof line, "640x480, 256 colours; pixels at %u, palette at %u", entry.offset,
                entry.offset + kPictureBytes);
  Label(canvas, kWidth / 2, 240, line, 1);
  Label(canvas, kWidth / 2, 272, "grid every 16 pixels from 0, and on x=639 and y=479", 1);

  // The palette ramp: 256 stripes, 2 pixels each, across the middle of the bottom area.
  constexpr int kRampX = (kWidth - 512) / 2;
  canvas.Box(kRampX - 2, 350, 516, 52, kBlack);
  for (int i = 0; i < 256; ++i) canvas.Box(kRampX + 2 * i, 352, 2, 48, static_cast<uint8_t>(i));
  Label(canvas, kWidth / 2, 416, "palette 0..255: grey, red, green, blue ramps", 1);

  std::vector<uint8_t> bytes = std::move(canvas.pixels());
  for (int i = 0; i < 256; ++i) {
    const uint8_t level = static_cast<uint8_t>(i % 64);
    const int ramp = i / 64;
    bytes.push_back(ramp == 0 || ramp == 1 ? level : 0);  // red
    bytes.push_back(ramp == 0 || ramp == 2 ? level : 0);  // green
    bytes.push_back(ramp == 0 || ramp == 3 ? level : 0);  // blue
  }
  return bytes;
}

}  // namespace kirna::testcard
