// The window host: the frame at a 4:3 shape with sharp pixels, keys by scancode, the mouse
// as mickeys, the sound card through SDL audio, virtual time paced to the wall clock or,
// while the card plays, to the fill of the audio queue.
#pragma once

#include <string>

#include "host/command_line.h"

namespace host {

// Returned by RunWindow when no window can be opened (no display server answers).
inline constexpr int kNoWindow = -1;

// Runs the magazine in a window; returns the exit status, or kNoWindow with the reason in
// `why` (nothing printed) when the window cannot be opened.
int RunWindow(const Options& options, std::string* why);

}  // namespace host
