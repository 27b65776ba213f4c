/*
 * Turns key reports into makes and breaks appended to the caller's list, with held_ keeping at
 * most one entry per code that is down. An entry whose release_at_us is set has its break still to
 * come. Nothing here runs on a timer, so the host must call Update for that break to go out, and
 * release_at_us() tells it when.
 */
#include "host/common/key_holds.h"

#include <algorithm>

namespace host {

std::vector<KeyHolds::Held>::iterator KeyHolds::Find(uint16_t code) {
  return std::find_if(held_.begin(), held_.end(), [code](const Held& h) { return h.code == code; });
}

void KeyHolds::Down(uint16_t code, uint64_t now_us, std::vector<Action>* out) {
  auto it = Find(code);
  if (it != held_.end()) {
    out->push_back(Action{true, code});
    held_.erase(it);
  }
  out->push_back(Action{false, code});
  held_.push_back(Held{code, now_us, 0});
}

void KeyHolds::Up(uint16_t code, uint64_t now_us, std::vector<Action>* out) {
  auto it = Find(code);
  if (it == held_.end()) {
    out->push_back(Action{true, code});  // went down before we looked (focus came later)
    return;
  }
  // Down at 10000 and Up at 30000 give 50000, so the break waits for Update; an Up at 60000 sends
  // it at once.
  const uint64_t release_at = it->down_at_us + kShortestTap_us;
  if (release_at > now_us) {
    it->release_at_us = release_at;
    return;
  }
  out->push_back(Action{true, code});
  held_.erase(it);
}

void KeyHolds::Stroke(uint16_t code, uint64_t now_us, std::vector<Action>* out) {
  auto it = Find(code);
  if (it != held_.end()) {
    out->push_back(Action{false, code});
    it->release_at_us = now_us + kRepeatHold_us;
    return;
  }
  ReleaseAll(out);
  out->push_back(Action{false, code});
  held_.push_back(Held{code, now_us, now_us + kShortestTap_us});
}

void KeyHolds::Update(uint64_t now_us, std::vector<Action>* out) {
  for (auto it = held_.begin(); it != held_.end();) {
    // Zero means the key still waits for its Up, so time alone must not release it.
    if (it->release_at_us && now_us >= it->release_at_us) {
      out->push_back(Action{true, it->code});
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

void KeyHolds::ReleaseAll(std::vector<Action>* out) {
  for (const Held& h : held_) out->push_back(Action{true, h.code});
  held_.clear();
}

uint64_t KeyHolds::release_at_us() const {
  uint64_t first = 0;
  for (const Held& h : held_)
    if (h.release_at_us && (!first || h.release_at_us < first)) first = h.release_at_us;
  return first;
}

}  // namespace host
