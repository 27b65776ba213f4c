/*
 * Keeps at most one key down: Stroke() sends the make and sets a deadline, and the break comes
 * only when Update() is called at or after it.
 */
#include "host/tty/key_holds.h"

namespace host {

void KeyHolds::Stroke(uint16_t code, uint64_t now_us, std::vector<Action>* out) {
  if (held_ == code) {
    out->push_back(Action{false, code});
    release_at_us_ = now_us + kRepeatHold_us;
    return;
  }
  // The old key's break goes out before the new make.
  ReleaseAll(out);
  out->push_back(Action{false, code});
  held_ = code;
  release_at_us_ = now_us + kTapHold_us;
}

void KeyHolds::Update(uint64_t now_us, std::vector<Action>* out) {
  if (held_ && now_us >= release_at_us_) ReleaseAll(out);
}

void KeyHolds::ReleaseAll(std::vector<Action>* out) {
  if (!held_) return;
  out->push_back(Action{true, held_});
  held_ = 0;
}

}  // namespace host
