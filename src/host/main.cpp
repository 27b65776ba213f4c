// kirna: the magazine, in a window, in a terminal, or headless under a script.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/headless/headless_host.h"
#include "host/headless/shot_guard.h"
#include "host/issue_location.h"
#include "host/run_program.h"
#ifdef KIRNA_HAVE_SDL
#include "host/sdl/window_host.h"
#endif
#ifdef KIRNA_HAVE_TTY
#include "host/tty/terminal_host.h"
#endif
#if defined(KIRNA_HAVE_TTY) && defined(KIRNA_HAVE_SDL)
#include <SDL.h>

#include "host/sdl/sdl_sound_output.h"
#endif

namespace {

// Everything that can be refused is checked before the machine starts: the script is read, parsed
// and compared with its own outputs, then the folder is probed and the recording opened. Each step
// returns its own exit status.
int RunHeadless(const host::Options& options) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and then yields no text, which would pass as an
  // empty script. With ec a missing path gives false here and is reported by the open below.
  if (std::filesystem::is_directory(options.script_file, ec)) {
    std::cerr << "kirna: the script " << options.script_file << " is a folder, not a file\n";
    return host::kExitNoInput;
  }
  std::ifstream in(options.script_file);
  if (!in) {
    std::cerr << "kirna: cannot read the script " << options.script_file << "\n";
    return host::kExitNoInput;
  }
  std::stringstream text;
  text << in.rdbuf();
  host::Script script;
  std::string error;
  if (!host::ParseScript(text.str(), options.script_file, &script, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitUsage;
  }
  // Both checks need the script's events, so they come before the script is moved into the host.
  if (!host::ShotsSpareScript(script, options.script_file, options.out_dir, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitUsage;
  }
  if (!host::OutFolderTakesShots(script, options.out_dir, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitCannotCreate;
  }
  host::HeadlessHost headless(std::move(script), options.out_dir);
  if (!options.wav_file.empty() && !headless.RecordSound(options.wav_file, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitCannotCreate;
  }
  const auto started = std::chrono::steady_clock::now();
  const host::ProgramEnd end = host::RunProgram(headless, options, false);
  std::cout << end.screen_text << std::flush;
  // The stats come before the final wait for pictures, so the real time leaves out whatever
  // encoding is still under way.
  if (options.stats) {
    const double real_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "kirna: %s, in %.3f s\n", headless.StatsLine().c_str(), real_s);
  }
  // Needed when the program ended before its script, with pictures pending and the recording still
  // open. A failure that already stopped the run is not told again, so end.status then stands.
  if (!headless.FinishShots(&error) || !headless.FinishRecording(&error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitIoError;
  }
  return end.status;
}

// The display the environment names ("DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"), or "".
[[maybe_unused]] std::string NamedDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Wayland is named first when both are set. A variable that is set but empty counts as no
  // display.
  if (wayland && *wayland) return std::string("WAYLAND_DISPLAY=") + wayland;
  if (x && *x) return std::string("DISPLAY=") + x;
  return {};
}

// Both ends must be a terminal: with output piped to a file, or input from one, this is false.
[[maybe_unused]] bool HaveTerminal() { return isatty(STDOUT_FILENO) && isatty(STDIN_FILENO); }

int RunInTerminal(const host::Options& options) {
#if defined(KIRNA_HAVE_TTY) && defined(KIRNA_HAVE_SDL)
  // Sound in the terminal: SDL audio without video.
  host::SdlSoundOutput sound;
  std::string error;
  // Opened before the terminal host starts, so a failure is printed as an ordinary line and
  // nothing has to be undone on the screen.
  if (!sound.Open(host::WantsSoundDevice(options), options.wav_file, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return host::kExitCannotCreate;
  }
  int status = host::RunTerminal(options, &sound);
  if (options.stats) std::cerr << "kirna: " << sound.StatsLine() << "\n";
  // The sound output outlives RunTerminal, so the recording can be finished here. A failure
  // replaces whatever status the run gave.
  if (!sound.FinishRecording(&error)) {
    std::cerr << "kirna: " << error << "\n";
    status = host::kExitIoError;
  }
  SDL_Quit();
  return status;
#elif defined(KIRNA_HAVE_TTY)
  return host::RunTerminal(options);
#else
  std::cerr << "kirna: this build has no terminal host\n";
  return host::kExitUsage;
#endif
}

}  // namespace

// Settles the command line first, then the resource file, then the host. Without a choice on the
// command line a named display wins over a terminal; headless has to be asked for.
int main(int argc, char** argv) {
  host::Options options;
  const host::ParseOutcome parsed = host::ParseCommandLine(argc, argv, &options);
  if (!parsed.run) {
    (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exit_code;
  }
  const host::IssueCheck issue = host::LocateIssue(host::InstalledIssuePath(), &options);
  // The message may be a mere warning, with exit code 0: it is printed and the run goes on. An
  // empty message prints nothing.
  std::cerr << issue.message;
  if (issue.exit_code != 0) return issue.exit_code;
  host::HostKind kind = options.host;
  // Remembered because kind is overwritten below: a window that was asked for and fails is an
  // error, while one picked here may fall back to the terminal.
  const bool chosen = kind != host::HostKind::kAuto;
  if (kind == host::HostKind::kAuto) {
#ifdef KIRNA_HAVE_SDL
    if (!NamedDisplay().empty()) kind = host::HostKind::kWindow;
#endif
#ifdef KIRNA_HAVE_TTY
    // Only reached with kind still kAuto when no display was named or the build has no window
    // host.
    if (kind == host::HostKind::kAuto && HaveTerminal()) kind = host::HostKind::kTerminal;
#endif
  }
  switch (kind) {
    case host::HostKind::kHeadless:
      return RunHeadless(options);
    case host::HostKind::kWindow: {
#ifdef KIRNA_HAVE_SDL
      std::string why;
      const int status = host::RunWindow(options, &why);
      // kNoWindow is the one result that is not handed on as an exit status; it leads to the
      // fallback below.
      if (status != host::kNoWindow) return status;
      if (chosen) {
        std::cerr << "kirna: cannot open a window: " << why << "\n";
        return host::kExitUnavailable;
      }
      // A display is named but does not answer (a stale DISPLAY over SSH, a closed
      // session): say so once and read in the terminal, never run invisibly.
      const std::string no_window = "kirna: no window (" + NamedDisplay() + " does not answer: " + why + ")";
#ifdef KIRNA_HAVE_TTY
      if (HaveTerminal()) {
        std::cerr << no_window << "; reading in the terminal\n";
        return RunInTerminal(options);
      }
#endif
      std::cerr << no_window << " and no terminal; use --headless --script FILE, or --tty in a terminal\n";
      return host::kExitUsage;
#else
      std::cerr << "kirna: this build has no window host\n";
      return host::kExitUsage;
#endif
    }
    case host::HostKind::kTerminal:
      return RunInTerminal(options);
    // Still kAuto: neither a display nor a terminal was found, so the advice after the switch is
    // printed.
    case host::HostKind::kAuto:
      break;
  }
  std::cerr << "kirna: there is no display and no terminal here; use --headless --script FILE, "
               "or --tty in a terminal\n";
  return host::kExitUsage;
}
