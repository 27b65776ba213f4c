/*
 * Pairs resource ids with painter functions; rendering an entry runs its painter and quantises the
 * canvas.
 */
#include "pictures/pictures.h"

namespace picgen {

const std::vector<PictureSpec>& all_pictures() {
  // Built on the first call, then shared by reference.
  static const std::vector<PictureSpec> pictures = {
      {"PIC_INTRO_1", paint_polar_byte_logo}, {"PIC_INTRO_2", paint_cover},
      {"PIC_EXIT", paint_farewell},           {"PIC_GALLERY_1", paint_deepvault},
      {"PIC_GALLERY_2", paint_starlance},     {"PIC_GALLERY_3", paint_brickton},
      {"PIC_GALLERY_4", paint_redline_rally}, {"PIC_GALLERY_5", paint_hollowmere},
      {"PIC_GALLERY_6", paint_pogo_panic},    {"PIC_GALLERY_7", paint_skyward_ace},
  };
  return pictures;
}

// Repaints on every call; `spec.paint` defaults to null and must be set.
IndexedImage render_picture(const PictureSpec& spec) { return quantise(spec.paint()); }

}  // namespace picgen
