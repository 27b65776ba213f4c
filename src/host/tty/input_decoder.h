// What a terminal sends, turned into key strokes and mouse reports.
//
// A terminal sends characters for the main keys and escape sequences (CSI "ESC [", SS3
// "ESC O") for the grey keys, the function keys and the keypad; with SGR mouse reporting
// it sends "ESC [ < b ; x ; y M" (or a final "m" for a release). A lone Esc looks like
// the start of a sequence, so it is only taken for the Esc key when nothing follows it
// within kLoneEscape_us. Terminals report no key releases: each stroke is one event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct InputEvent {
  enum class Kind { kKey, kMouse, kInterrupt, kSuspend };  // Ctrl+C, Ctrl+Z
  Kind kind = Kind::kKey;
  uint16_t code = 0;    // kKey: set-1 make code, E0xxh for the grey keys
  int column = 0;       // kMouse: terminal cell, from 0
  int row = 0;
  uint8_t buttons = 0;  // kMouse: bit 0 left, bit 1 right, as they are after this report
  bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
 public:
  static constexpr uint64_t kLoneEscape_us = 30000;

  // Bytes as read from the terminal at real time `now_us`.
  void Feed(std::string_view bytes, uint64_t now_us);
  // Every event complete by `now_us`, oldest first; a waiting Esc counts once its time is up.
  std::vector<InputEvent> Take(uint64_t now_us);
  // When the waiting start of a sequence will be taken as a lone Esc; 0 when none waits.
  uint64_t escape_deadline_us() const;

 private:
  // Decodes what it can from the front of pending_; stops at an unfinished sequence.
  void Decode();
  // Length of the sequence at the front of pending_ (which starts with ESC), 0 if unfinished.
  size_t DecodeEscape();
  size_t DecodeCsi();
  void DecodeMouse(std::string_view params, bool release);
  void Key(uint16_t code);

  std::string pending_;
  uint64_t pending_since_us_ = 0;
  std::vector<InputEvent> ready_;
  uint8_t buttons_ = 0;
};

}  // namespace host
