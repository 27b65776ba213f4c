// The window host: the frame at a 4:3 shape with sharp pixels, keys by scancode, the mouse
// as mickeys, the sound card through SDL audio, virtual time paced to the wall clock or,
// while the card plays, to the fill of the audio queue.
#pragma once

#include "host/command_line.h"

namespace host {

// Runs the magazine in a window; returns the exit status.
int RunWindow(const Options& options);

}  // namespace host
