// Screen dumps for tests and for people: the visible text rows as UTF-8, the machine's
// display state as JSON, the frame as PNG.
#pragma once

#include <array>
#include <string>

#include "platform/pc.h"

namespace host {

// The 25 visible rows, 80 characters each (code page 437 glyphs, 00h as a blank), one per
// line; in a graphics mode the single line "graphics WIDTHxHEIGHT".
std::string VisibleTextUtf8(platform::Pc& pc);
// Virtual time, video mode, the 768 DAC values, the CRTC registers in use, the cursor.
std::string DisplayStateJson(platform::Pc& pc);
// The endings of the three files a shot writes.
inline constexpr std::array<const char*, 3> kShotFileEndings = {".txt", ".json", ".png"};
// Writes DIR/NAME.txt and DIR/NAME.json.
bool WriteShotText(platform::Pc& pc, const std::string& dir, const std::string& name, std::string* error);
// Writes DIR/NAME.txt, DIR/NAME.json and DIR/NAME.png.
bool WriteShot(platform::Pc& pc, const std::string& dir, const std::string& name, std::string* error);

}  // namespace host
