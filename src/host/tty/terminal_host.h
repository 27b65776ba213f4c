// The terminal host: the magazine in a terminal window.
//
// Frames are painted at the vertical retrace when the display changed (see
// screen_composer.h and screen_painter.h); keys and the mouse come from the terminal's
// escape sequences (input_decoder.h, key_holds.h); virtual time is held back to the wall
// clock in Pace, which also takes the input. What DOS left on the screen is printed on the
// normal screen once the terminal is restored.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/common/key_holds.h"
#include "host/common/sound_output.h"
#include "host/common/wall_clock_pacer.h"
#include "host/tty/cell_grid.h"
#include "host/tty/input_decoder.h"
#include "host/tty/screen_composer.h"
#include "host/tty/screen_painter.h"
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
  Stats stats_;

  std::chrono::steady_clock::time_point real_start_ = std::chrono::steady_clock::now();
  WallClockPacer pacer_;
  int64_t last_input_poll_us_ = 0;
  bool repaint_ = true;            // paint at the next retrace even if nothing changed
  bool told_of_24_rows_ = false;   // the hint that 80x25 shows every row, given once
  bool mouse_seen_ = false;        // a report has come, so moves are relative to it
  int mouse_column_ = 0, mouse_row_ = 0;
};

}  // namespace host
