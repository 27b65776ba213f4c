// The terminal host: the magazine in a terminal window.
//
// Frames are painted at the vertical retrace when the display changed (see
// screen_composer.h and screen_painter.h); keys and the mouse come from the terminal's
// escape sequences (input_decoder.h, key_holds.h); virtual time is held back to the wall
// clock in Pace, which also takes the input. DOS print output is kept and printed on the
// normal screen once the terminal is restored.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/tty/cell_grid.h"
#include "host/tty/input_decoder.h"
#include "host/tty/key_holds.h"
#include "host/tty/screen_composer.h"
#include "host/tty/screen_painter.h"
#include "host/tty/sound_output.h"
#include "host/tty/terminal_session.h"
#include "platform/host.h"

namespace host {

// Runs the magazine in the terminal on standard input and output. Returns the exit status
// (130 after Ctrl+C).
int RunTerminal(const Options& options);
// The same with a sound device (may be null for a silent run).
int RunTerminal(const Options& options, SoundOutput* sound);

// 24-bit colour where COLORTERM says the terminal has it, else the 256-colour palette.
ColourDepth ColourDepthFromEnvironment();

class TerminalHost : public platform::Host {
 public:
  // How far virtual time may run ahead of the wall clock before the host sleeps: the
  // sleeps come in chunks of about this length, not one for every virtual millisecond.
  static constexpr int64_t kPaceChunk_us = 10000;
  // Further behind than this (the machine was busy, the process was stopped) and the
  // clock starts again from now instead of racing to catch up.
  static constexpr int64_t kLagLimit_us = 250000;
  // While virtual time runs (between sleeps) the terminal is looked at this often; a
  // sleep watches it all the time.
  static constexpr int64_t kInputPoll_us = 2000;

  struct Stats {
    uint64_t frames_painted = 0;  // retraces that wrote something
    uint64_t frames_skipped = 0;  // retraces with an unchanged display
    uint64_t bytes_written = 0;
    uint64_t virtual_us = 0;      // virtual time at the last Pace
  };

  TerminalHost(TerminalSession& session, ColourDepth depth, SoundOutput* sound);

  void Pace(platform::Pc& pc) override;
  void OnVerticalRetrace(platform::Pc& pc) override;
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override;
  void ConsoleOutput(std::string_view utf8) override;

  const std::string& console_output() const { return console_; }
  const Stats& stats() const { return stats_; }

 private:
  int64_t RealNow_us() const;
  // Reads what the terminal sent (without waiting) and hands it to the machine.
  void TakeInput(platform::Pc& pc);
  void Apply(const InputEvent& event, platform::Pc& pc);
  void ApplyKeyActions(platform::Pc& pc);
  void HoldBackToWallClock(platform::Pc& pc);
  void FollowResize();

  TerminalSession& session_;
  SoundOutput* sound_;
  ScreenPainter painter_;
  ScreenComposer composer_;
  CellGrid grid_;
  InputDecoder decoder_;
  KeyHolds holds_;
  std::vector<KeyHolds::Action> key_actions_;
  std::string console_;
  Stats stats_;

  std::chrono::steady_clock::time_point real_start_ = std::chrono::steady_clock::now();
  bool clock_started_ = false;
  int64_t real_origin_us_ = 0;     // real time that matches virtual_origin_us_
  uint64_t virtual_origin_us_ = 0;
  int64_t last_input_poll_us_ = 0;
  bool repaint_ = true;            // paint at the next retrace even if nothing changed
  bool mouse_seen_ = false;        // a report has come, so moves are relative to it
  int mouse_column_ = 0, mouse_row_ = 0;
};

}  // namespace host
