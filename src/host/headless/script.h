// The headless host's script: keys and mouse actions and screen dumps at points of
// virtual time. Lines (blank lines and # comments ignored):
//   wait MS              virtual milliseconds, fractions allowed, at most 86,400,000
//   key NAME [HOLD_MS]   the make code now, the break code HOLD_MS later (default 40,
//                        at most 86,400,000)
//   press NAME / release NAME
//   mouse DX DY          motion in mickeys
//   button left|right|both|none
//   shot NAME            DIR/NAME.txt, .json, .png (NAME at most 250 characters)
// A key name is one of the names of key_names.h or `scan HH` for a raw set-1 byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
  enum class Kind { kPress, kRelease, kRawByte, kMouseMove, kButtons, kShot };
  uint64_t time_us = 0;
  Kind kind = Kind::kPress;
  uint16_t code = 0;  // scan code, raw byte or button bits
  int dx = 0, dy = 0;
  std::string name;  // shot name
  int line = 0;
};

struct Script {
  std::vector<ScriptEvent> events;  // in time order, ties in script order
  uint64_t end_us = 0;              // after the last wait
};

// Parses a script. On a bad line returns false with "FILE:LINE: what is wrong" in `error`.
bool ParseScript(const std::string& text, const std::string& file_name, Script* script, std::string* error);

}  // namespace host
