// The exit statuses of `kirna`: the magazine's own (what it hands to the DOS exit service)
// and the host's, which follow <sysexits.h> and the shell's habits. `--help` lists them all.
#pragma once

#include <sysexits.h>

namespace host {

enum ExitStatus : int {
  kExitNormal = 0,
  kExitFileNotFound = 1,      // the magazine's: KIRNA.EXE not found or unreadable
  kExitModuleNotLoaded = 2,   // the magazine's: the song did not load
  kExitNoSoundCard = 3,       // the magazine's: no Sound Blaster at the port asked for
  kExitUsage = EX_USAGE,                // 64: a bad command line or script
  kExitNoInput = EX_NOINPUT,            // 66: the resource file or script cannot be read
  kExitUnavailable = EX_UNAVAILABLE,    // 69: no window could be opened
  kExitSoftware = EX_SOFTWARE,          // 70: the run failed inside the host
  kExitCannotCreate = EX_CANTCREAT,     // 73: the sound device or an output cannot be opened
  kExitIoError = EX_IOERR,              // 74: a shot, the WAV or the terminal failed
  kExitScriptEnded = 124,     // headless: the script ended before the program (as timeout(1))
  kExitInterrupted = 130,     // Ctrl+C, as a shell reports it
  kExitTerminated = 143,      // SIGTERM
};

// One line a status, for --help.
inline constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0    normal end\n"
    "  1    KIRNA.EXE not found or unreadable\n"
    "  2    module not loaded\n"
    "  3    no sound card\n"
    "  64   usage (a bad option or script line)\n"
    "  66   the resource file or the script cannot be read\n"
    "  69   no window could be opened\n"
    "  70   the run failed inside the host\n"
    "  73   the sound device or an output file cannot be opened\n"
    "  74   writing a shot or the WAV failed, or the terminal closed\n"
    "  124  headless: the script ended before the program\n"
    "  130  interrupted (Ctrl+C)\n"
    "  143  terminated (SIGTERM)";

}  // namespace host
