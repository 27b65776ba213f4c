// Makes and breaks for a keyboard that only reports strokes.
//
// A terminal tells us a key was typed, never that it went up again. Each stroke becomes a
// make code, and the break follows after a short hold. A terminal's auto-repeat sends the
// same key again and again while it is held: each repeat is another make code (as a PC
// keyboard's typematic sends them) and stretches the hold, so the key stays down between
// repeats and a held arrow keeps the article viewer scrolling. A different key lets the
// held one go first.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class KeyHolds {
 public:
  static constexpr uint64_t kTapHold_us = 60000;
  // Longer than the gap between a terminal's repeats (25-40 ms at common rates).
  static constexpr uint64_t kRepeatHold_us = 120000;

  struct Action {
    bool release = false;
    uint16_t code = 0;  // set-1 make code, E0xxh for the grey keys
    bool operator==(const Action&) const = default;
  };

  // A stroke of `code` at virtual time `now_us`.
  void Stroke(uint16_t code, uint64_t now_us, std::vector<Action>* out);
  // The break of the held key once its hold is over.
  void Update(uint64_t now_us, std::vector<Action>* out);
  // Lets the held key go now (the run ends, the terminal lost focus).
  void ReleaseAll(std::vector<Action>* out);
  // When the held key will go up; 0 when none is held.
  uint64_t release_at_us() const { return held_ ? release_at_us_ : 0; }

 private:
  uint16_t held_ = 0;  // 0: no key is down
  uint64_t release_at_us_ = 0;
};

}  // namespace host
