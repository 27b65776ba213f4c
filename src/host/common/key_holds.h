// Makes and breaks for the PC's keyboard from what a host's keyboard reports.
//
// The screens read the key from port 60h once a pass, so a make code must stand there
// for a while: a tap shorter than a real key's travel (a fast typist, xdotool, a browser
// on a fast machine) is held for kShortestTap_us of virtual time before its break.
//
// Hosts that see keys go down and up (window, browser) use Down and Up. A terminal tells
// only that a key was typed, never that it went up again: each Stroke is a make code and
// the break follows after the same short hold. A terminal's auto-repeat sends the key
// again and again while it is held: each repeat is another make code (as a PC keyboard's
// typematic sends them) and stretches the hold, so the key stays down between repeats and
// a held arrow keeps the article viewer scrolling. A different key lets the held one go.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class KeyHolds {
 public:
  static constexpr uint64_t kShortestTap_us = 40000;
  // Longer than the gap between a terminal's repeats (25-40 ms at common rates).
  static constexpr uint64_t kRepeatHold_us = 120000;

  struct Action {
    bool release = false;
    uint16_t code = 0;  // set-1 make code, E0xxh for the grey keys
    bool operator==(const Action&) const = default;
  };

  // A key went down at virtual time `now_us`; one whose break is still held back goes
  // up first.
  void Down(uint16_t code, uint64_t now_us, std::vector<Action>* out);
  // A key went up: its break now, or kShortestTap_us after its make.
  void Up(uint16_t code, uint64_t now_us, std::vector<Action>* out);
  // A terminal's stroke of `code`: a make now, a break after the hold.
  void Stroke(uint16_t code, uint64_t now_us, std::vector<Action>* out);
  // The breaks whose time has come.
  void Update(uint64_t now_us, std::vector<Action>* out);
  // Lets every held-back key go now (the run ends, the host lost focus).
  void ReleaseAll(std::vector<Action>* out);
  // The earliest held-back break; 0 when none waits.
  uint64_t release_at_us() const;

 private:
  struct Held {
    uint16_t code;
    uint64_t down_at_us;
    uint64_t release_at_us;  // 0: down until its Up comes
  };
  std::vector<Held>::iterator Find(uint16_t code);
  std::vector<Held> held_;
};

}  // namespace host
