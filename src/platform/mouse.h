// The mouse driver (INT 33h AX=0, 1, 2, 3, 0Bh) and the mouse it reads.
//
// The host moves the mouse in mickeys and sets the buttons. The driver keeps the motion
// counters since the last AX=0Bh call, a pointer position on its 640x200 text-mode
// screen (8 mickeys per 8 pixels across, 16 per 8 down), and the show/hide counter as
// real drivers keep it: reset leaves it at -1 (hidden), show adds one but never past 0,
// hide takes one away; the pointer is visible at 0. The pointer is drawn by the renderer
// as an overlay, never into display memory.
#pragma once

#include <cstdint>

namespace platform {

class Pc;

class Mouse {
 public:
  explicit Mouse(Pc& pc);

  // Host side.
  void Move(int dx_mickeys, int dy_mickeys);
  void SetButtons(uint8_t buttons);  // bit 0 left, bit 1 right

  bool pointer_visible() const { return show_counter_ == 0; }
  int x() const { return x_; }  // driver pixels, 0..639
  int y() const { return y_; }  // driver pixels, 0..199
  uint8_t buttons() const { return buttons_; }
  int show_counter() const { return show_counter_; }

 private:
  void Service(struct Regs& r);
  void Reset();

  int motion_x_ = 0, motion_y_ = 0;  // mickeys since the last AX=0Bh
  int sub_y_ = 0;                    // vertical mickeys not yet a whole pixel
  int x_ = 320, y_ = 100;
  uint8_t buttons_ = 0;
  int show_counter_ = -1;
};

}  // namespace platform
