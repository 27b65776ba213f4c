#include "pictures/pictures.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {

Canvas paint_pogo_panic() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.vertical_ramp(0, 0, 640, 480, {{0, hex(0x102040)}, {1, hex(0xC08040)}});
  fill_disc(c, 320, 240, 100, hex(0xFFFFFF), 0.5f);
  draw_text_centred(c, 320, 200, "pogo_panic", [] { TextStyle s = plain(hex(0xFFE080), 4); s.smooth = true; s.outline = 2; s.shadow_dx = 4; s.shadow_dy = 4; return s; }());
  return c;
}

}  // namespace picgen
