/*
 * Builds a line of text as a coverage mask and paints that mask in up to three layers. Glyph bits
 * from the ROM font are enlarged one letter at a time and placed side by side in a Mask, which
 * dilate can grow into an outlined silhouette. draw_text then lays down shadow, outline and fill
 * in that order, since each layer has to cover the one before.
 */
#include "raster/text.h"

#include <algorithm>
#include <vector>

#include "platform/rom_fonts.h"

namespace picgen {
namespace {

// Row-major coverage from 0 to 1. Reads through at() outside the mask give 0, so dilate can probe
// past the edges without checks of its own.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> cover;
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : cover[size_t(y) * width + x];
  }
};

using Bits = std::vector<uint8_t>;

// One EPX/Scale2x pass over a w x h bitmap.
Bits scale2x(const Bits& src, int w, int h) {
  auto px = [&](int x, int y) -> uint8_t {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : src[size_t(y) * w + x];
  };
  Bits out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t p = px(x, y), a = px(x, y - 1), b = px(x + 1, y), c = px(x - 1, y), d = px(x, y + 1);
      // A quarter takes its neighbours' value when the two on its corner agree and each differs
      // from the neighbour opposite it. With p, b and d clear but a and c set, only e0 becomes
      // set, which fills the notch in a diagonal staircase.
      uint8_t e0 = (c == a && c != d && a != b) ? a : p;
      uint8_t e1 = (a == b && a != c && b != d) ? b : p;
      uint8_t e2 = (d == c && d != b && c != a) ? c : p;
      uint8_t e3 = (b == d && b != a && d != c) ? d : p;
      out[size_t(2 * y) * 2 * w + 2 * x] = e0;
      out[size_t(2 * y) * 2 * w + 2 * x + 1] = e1;
      out[size_t(2 * y + 1) * 2 * w + 2 * x] = e2;
      out[size_t(2 * y + 1) * 2 * w + 2 * x + 1] = e3;
    }
  return out;
}

// Coverage of one glyph at `scale`: 8*scale by 16*scale.
std::vector<float> glyph_cover(uint8_t ch, int scale, bool smooth) {
  int w = 8, h = 16;
  Bits bits(size_t(w) * h);
  // Bit 7 of a font row is its leftmost pixel.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[size_t(y) * w + x] = (platform::kRomFont8x16[ch * 16 + y] >> (7 - x)) & 1;
  // Work at twice the wanted size, then average 2x2 into soft edges.
  int factor = smooth ? 2 * scale : scale;
  int done = 1;
  // Doubles while the factor stays divisible; pixel repetition covers the rest. Scale 3 gives
  // factor 6: one pass makes 16x32, then rest = 3 repeats each pixel three times each way. Scale 4
  // gives factor 8, reached by three passes alone.
  while (smooth && factor % (done * 2) == 0) {
    bits = scale2x(bits, w, h);
    w *= 2, h *= 2, done *= 2;
  }
  int rest = factor / done;
  int fw = 8 * factor, fh = 16 * factor;
  auto big = [&](int x, int y) { return bits[size_t(y / rest) * w + x / rest]; };
  std::vector<float> cover(size_t(8 * scale) * 16 * scale);
  // Without smoothing no pass has run, so rest equals scale and each font pixel becomes a plain
  // hard-edged block.
  if (!smooth) {
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) cover[size_t(y) * fw + x] = big(x, y);
    return cover;
  }
  for (int y = 0; y < 16 * scale; ++y)
    for (int x = 0; x < 8 * scale; ++x)
      cover[size_t(y) * 8 * scale + x] =
          (big(2 * x, 2 * y) + big(2 * x + 1, 2 * y) + big(2 * x, 2 * y + 1) + big(2 * x + 1, 2 * y + 1)) / 4.0f;
  return cover;
}

Mask text_mask(std::string_view text, const TextStyle& style) {
  Mask m;
  m.width = text_width(text, style);
  m.height = text_height(style);
  m.cover.assign(size_t(std::max(m.width, 0)) * m.height, 0.0f);
  int cell = 8 * style.scale;
  for (size_t i = 0; i < text.size(); ++i) {
    std::vector<float> g = glyph_cover(uint8_t(text[i]), style.scale, style.smooth);
    int ox = int(i) * (cell + style.spacing);
    // Cells are assigned, not merged, so with negative spacing a later letter replaces the columns
    // it shares with the one before.
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < cell; ++x) m.cover[size_t(y) * m.width + ox + x] = g[size_t(y) * cell + x];
  }
  return m;
}

Mask dilate(const Mask& src, int radius) {
  Mask out{src.width + 2 * radius, src.height + 2 * radius, {}};
  out.cover.assign(size_t(out.width) * out.height, 0.0f);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          // The added radius rounds the disc outwards. Radius 1 allows 2, so diagonal neighbours
          // count; radius 2 allows 6, which keeps (2, 1) but drops (2, 2).
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          // The result is padded by radius on each side, so its pixel x lies over source pixel x -
          // radius.
          best = std::max(best, src.at(x - radius + dx, y - radius + dy));
        }
      out.cover[size_t(y) * out.width + x] = best;
    }
  return out;
}

void paint_mask(Canvas& canvas, const Mask& m, int x0, int y0, Rgb top, Rgb bottom, float alpha) {
  for (int y = 0; y < m.height; ++y) {
    // Dividing by height - 1 gives the first row exactly top and the last exactly bottom; a
    // one-row mask would divide by zero.
    Rgb c = lerp(top, bottom, m.height > 1 ? float(y) / float(m.height - 1) : 0.0f);
    for (int x = 0; x < m.width; ++x) {
      float a = m.cover[size_t(y) * m.width + x];
      if (a > 0) canvas.blend(x0 + x, y0 + y, c, a * alpha);
    }
  }
}

}  // namespace

int text_width(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  // Spacing goes between letters only: three letters at scale 2 with spacing 1 take 3 * 17 - 1 =
  // 50 pixels.
  return int(text.size()) * (8 * style.scale + style.spacing) - style.spacing;
}

void draw_text(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style) {
  Mask fill = text_mask(text, style);
  // The shadow is cast from this outlined shape. Its mask has r extra pixels on each side, hence
  // the x - r and y - r below, which keep it centred behind the fill.
  Mask body = style.outline > 0 ? dilate(fill, style.outline) : fill;
  int r = style.outline;
  if (style.shadow_dx != 0 || style.shadow_dy != 0)
    paint_mask(canvas, body, x - r + style.shadow_dx, y - r + style.shadow_dy, style.shadow_colour,
               style.shadow_colour, style.shadow_alpha * style.alpha);
  if (r > 0)
    paint_mask(canvas, body, x - r, y - r, style.outline_colour, style.outline_colour, style.alpha);
  paint_mask(canvas, fill, x, y, style.top, style.bottom, style.alpha);
}

void draw_text_centred(Canvas& canvas, int centre_x, int y, std::string_view text,
                       const TextStyle& style) {
  draw_text(canvas, centre_x - text_width(text, style) / 2, y, text, style);
}

}  // namespace picgen
