// The web host: the magazine in a browser page. The program's loops run as they do
// everywhere; at the pacing point the host gives the browser its turn (an asyncify sleep),
// holding virtual time to the audio worklet's queue while the card plays and to the page's
// clock otherwise. Changed frames go to the page's canvas; the page queues keys and mouse.
#pragma once

#include "host/command_line.h"

namespace host {

// Runs the program once; returns its exit status.
int RunWeb(const Options& options);

}  // namespace host
