/*
 * Answers INT 33h from state that the host changes through Move and SetButtons. Each movement
 * feeds both the raw motion counters and a clamped pointer position, so motion goes on counting
 * when the pointer stands at an edge.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/pc.h"

namespace platform {

Mouse::Mouse(Pc& pc) {
  pc.WriteVector(0x33, pc.InstallBiosRoutine([this](Regs& r) { Service(r); }));
}

void Mouse::Reset() {
  motion_x_ = motion_y_ = 0;
  sub_y_ = 0;
  x_ = 320;
  y_ = 100;
  show_counter_ = -1;
}

void Mouse::Move(int dx, int dy) {
  motion_x_ += dx;
  motion_y_ += dy;
  x_ = std::clamp(x_ + dx, 0, 639);
  sub_y_ += dy;
  // Two mickeys make one pixel down; the remainder waits in sub_y_, so two moves of 1 add up to a
  // pixel.
  const int pixels = sub_y_ / 2;
  sub_y_ -= pixels * 2;
  y_ = std::clamp(y_ + pixels, 0, 199);
}

void Mouse::SetButtons(uint8_t buttons) { buttons_ = buttons & 3; }

void Mouse::Service(Regs& r) {
  switch (r.ax) {
    case 0x0000:
      Reset();
      r.ax = 0xFFFF;  // installed
      r.bx = 2;       // two buttons
      break;
    case 0x0001:
      if (show_counter_ < 0) ++show_counter_;
      break;
    case 0x0002:
      --show_counter_;
      break;
    case 0x0003:
      r.bx = buttons_;
      r.cx = uint16_t(x_);
      r.dx = uint16_t(y_);
      break;
    case 0x000B:
      r.cx = uint16_t(std::clamp(motion_x_, -32768, 32767));
      r.dx = uint16_t(std::clamp(motion_y_, -32768, 32767));
      motion_x_ = motion_y_ = 0;
      break;
    default:
      break;
  }
}

}  // namespace platform
