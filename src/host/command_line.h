// The command line of `kirna`: host options, the issue to open (PATH), then the words that
// become the program's command tail (words that do not start with "--", and all words after
// "--").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class HostKind { kAuto, kWindow, kTerminal, kHeadless };
// How the window draws: into its own surface on the CPU (light: no GL library is loaded),
// or through SDL's GL renderer.
enum class WindowRenderer { kSoftware, kGl };

struct Options {
  HostKind host = HostKind::kAuto;
  std::string script_file;
  std::string out_dir = ".";
  std::string wav_file;
  bool stats = false;
  bool fullscreen = false;
  bool integer_scaling = false;
  // Keys that print a character: by the character the reader's layout types (the US key
  // that types it), or, with --keys position, by where the key sits, as on a US keyboard.
  bool keys_by_character = true;
  WindowRenderer renderer = WindowRenderer::kSoftware;
  std::string command_tail;  // words joined by single blanks
  // The first word before "--" that names an existing file or folder: the issue to open.
  std::string issue_path;
  // Where DOS finds its files: the folder shown as its current directory ("" = ours) and
  // the host files behind names (see LocateIssue).
  std::string dos_directory;
  std::map<std::string, std::string> dos_files;
  uint16_t sb_port = 0x220;  // 0: no card
  uint8_t sb_irq = 5;
  uint16_t vesa_granularity_kib = 64;  // 0: no VESA BIOS
  std::optional<uint32_t> start_ticks;
};

struct ParseOutcome {
  bool run = false;    // false: exit with `exit_code` after printing `message`
  int exit_code = 0;
  std::string message;  // to stdout when exit_code is 0, else stderr
};

// Whether the run wants a sound device: a card is fitted (--sb) and the magazine's command
// line does not start with "nosb", the word it tests for at its first start.
bool WantsSoundDevice(const Options& options);

ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options* options);

}  // namespace host
