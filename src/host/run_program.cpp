#include "host/run_program.h"

#include <ctime>
#include <iostream>

#include "flow/run_loop.h"
#include "platform/services.h"

namespace host {

platform::PcConfig MachineConfig(const Options& o, bool interactive) {
  platform::PcConfig c;
  c.command_tail = o.command_tail;
  c.sb_port = o.sb_port;
  c.sb_irq = o.sb_irq;
  c.vesa_granularity_kib = o.vesa_granularity_kib;
  c.current_directory = o.dos_directory;
  c.files_by_name = o.dos_files;
  if (o.start_ticks) {
    c.start_ticks = *o.start_ticks;
  } else if (interactive) {
    // The BIOS takes the time of day from the clock chip at power-on.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint64_t seconds = uint64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
    c.start_ticks = uint32_t(seconds * 0x1800B0 / 86400);
  }
  return c;
}

ProgramEnd RunProgram(platform::Host& host, const Options& options, bool interactive,
               const std::function<void(platform::Pc&)>& on_ready) {
  platform::Pc pc(MachineConfig(options, interactive), &host);
  platform::SetCurrentPc(&pc);
  int status = 0;
  bool program_ended = true;  // false when the host stopped the run
  try {
    if (on_ready) on_ready(pc);
    kirna::ProgramMain();
    status = 0;  // the program's code never falls off its end; treat it as a normal end
  } catch (const platform::ProgramExit& e) {
    status = e.code;
  } catch (const platform::HostStop& e) {
    program_ended = false;
    if (!e.message.empty()) std::cerr << e.message << "\n";
    status = e.code;
  }
  platform::SetCurrentPc(nullptr);
  return ProgramEnd{status, program_ended ? host.console_since_mode_set() : std::string()};
}

}  // namespace host
