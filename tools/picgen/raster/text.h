// Lettering from the adapter's 8x16 code page 437 font. Titles are enlarged with Scale2x
// (which rounds the staircase of diagonals) and box-filtered, so big type has soft edges.
#pragma once

#include <string_view>

#include "raster/canvas.h"

namespace picgen {

struct TextStyle {
  int scale = 1;
  bool smooth = false;  // Scale2x rounding; worth it from scale 2 up
  Rgb top{1, 1, 1};     // fill, ramped from the top of the cell...
  Rgb bottom{1, 1, 1};  // ...to its bottom
  float alpha = 1;
  int spacing = 0;      // extra pixels between letters
  int outline = 0;      // outline radius in pixels, 0 for none
  Rgb outline_colour{0, 0, 0};
  int shadow_dx = 0, shadow_dy = 0;
  Rgb shadow_colour{0, 0, 0};
  float shadow_alpha = 0.6f;
};

inline TextStyle plain(Rgb colour, int scale = 1) {
  TextStyle s;
  s.scale = scale;
  s.top = s.bottom = colour;
  return s;
}

int text_width(std::string_view text, const TextStyle& style);
inline int text_height(const TextStyle& style) { return 16 * style.scale; }
// (x, y) is the top left of the first cell.
void draw_text(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style);
void draw_text_centred(Canvas& canvas, int centre_x, int y, std::string_view text,
                       const TextStyle& style);

}  // namespace picgen
