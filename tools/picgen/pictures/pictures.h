// The demo issue's pictures: each is painted in float RGB by its own file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "raster/canvas.h"
#include "raster/quantise.h"

namespace picgen {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

Canvas paint_polar_byte_logo();    // PIC_INTRO_1
Canvas paint_cover();              // PIC_INTRO_2
Canvas paint_farewell();           // PIC_EXIT
Canvas paint_deepvault();          // PIC_GALLERY_1
Canvas paint_starlance();          // PIC_GALLERY_2
Canvas paint_brickton();           // PIC_GALLERY_3
Canvas paint_redline_rally();      // PIC_GALLERY_4
Canvas paint_hollowmere();         // PIC_GALLERY_5
Canvas paint_pogo_panic();         // PIC_GALLERY_6
Canvas paint_skyward_ace();        // PIC_GALLERY_7

// Where the publisher's emblem lies in PIC_INTRO_1: centre and outer radius of its bezel.
struct Circle {
  double x = 0, y = 0, radius = 0;
};
Circle polar_byte_emblem();

// The program's icon: the emblem cut out of the logo picture, `size` x `size` RGBA
// (4 bytes a pixel, transparent outside the bezel).
std::vector<uint8_t> paint_icon(int size);

struct PictureSpec {
  std::string_view id;  // the resource name, and the file name without ".png"
  Canvas (*paint)() = nullptr;
};

const std::vector<PictureSpec>& all_pictures();
IndexedImage render_picture(const PictureSpec& spec);

}  // namespace picgen
