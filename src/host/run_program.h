// Runs the magazine on a fresh virtual PC presented by `host`, until the program exits or
// the host stops it.
#pragma once

#include <functional>
#include <string>

#include "host/command_line.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace host {

platform::PcConfig MachineConfig(const Options& options, bool interactive);

struct ProgramEnd {
  int status = 0;
  // What DOS left on the screen when the program ended by itself (empty when the host
  // stopped it). The host prints it on its standard output once its own screen (the
  // window, the terminal's alternate screen) is gone, as DOS leaves it on the console.
  std::string screen_text;
};

// `on_ready` runs once the machine exists (hosts keep a pointer to it, attach recorders).
ProgramEnd RunProgram(platform::Host& host, const Options& options, bool interactive,
               const std::function<void(platform::Pc&)>& on_ready = {});

}  // namespace host
