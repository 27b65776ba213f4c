// Runs the magazine on a fresh virtual PC presented by `host`, until the program exits or
// the host stops it. Returns the exit status.
#pragma once

#include <functional>

#include "host/command_line.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace host {

platform::PcConfig MachineConfig(const Options& options, bool interactive);

// `on_ready` runs once the machine exists (hosts keep a pointer to it, attach recorders).
int RunProgram(platform::Host& host, const Options& options, bool interactive,
               const std::function<void(platform::Pc&)>& on_ready = {});

}  // namespace host
