// What the web host asks of the page around it (kirna.js's page code): show a frame on the
// canvas, take the input events the page has queued, hand the card's bytes to the audio
// worklet and ask how much of them is still to be heard, and tell the page the run is over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host::page {

// `rgba` holds width x height pixels, 4 bytes each.
void ShowFrame(const uint8_t* rgba, int width, int height);

// A vertical retrace at virtual time `now_us` (the page counts them, beside the frames shown).
void Retrace(uint64_t now_us);

struct InputEvent {
  enum class Kind { kNone, kKey, kMouseMove, kButtons, kFocusLost, kStop };
  Kind kind = Kind::kNone;
  int a = 0;  // key: 1 down, 0 up; move: dx in mickeys; buttons: bit 0 left, bit 1 right
  int b = 0;  // key: the character typed (0: none); move: dy in mickeys
  std::string key_code;  // key: the browser's name of it (KeyboardEvent.code)
};
// The oldest event the page has queued; kind kNone when there is none.
InputEvent NextInputEvent();

// The card's bytes, unsigned 8-bit mono at `rate_hz`, the first played at virtual `time_us`.
void PlaySound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us);
// Milliseconds of sound handed over and not yet played.
double QueuedSound_ms();

// The page's clock, in milliseconds.
double Now_ms();

// Gives the browser its turn for `ms` milliseconds, or until the reader's next key or
// mouse event if that comes first; true when the reader's event ended it.
bool Sleep_ms(double ms);

// The program ended with `status`; `printed` is what it printed (DOS's last words).
void Ended(int status, const std::string& printed);

}  // namespace host::page
