/*
 * Connects the emulated machine to a terminal through two callbacks and runs a program that way
 * from start to end. Pace delivers input and then holds virtual time back, by the sound queue or
 * by sleeping; OnVerticalRetrace composes the display into grid_ and writes what the painter
 * returns. Virtual time comes from pc.now_us() and real time from RealNow_us(), and the two must
 * not be mixed: key holds run on the first, input polling and the Esc deadline on the second.
 * RunTerminal closes the session before it prints anything about the run.
 */
#include "host/exit_status.h"
#include "host/tty/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>

#include "host/run_program.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "platform/vga.h"

namespace host {
namespace {


// User plus system time of the whole process, all threads included; RunTerminal uses the
// difference of two calls.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// The comparison is exact, so an unset variable or any other spelling gives the palette.
ColourDepth ColourDepthFromEnvironment() {
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm) {
    const std::string_view v(colorterm);
    if (v == "truecolor" || v == "24bit") return ColourDepth::kDirect;
  }
  return ColourDepth::k256;
}

// The session must be open already, as its size is asked for here, and must outlive the host,
// which keeps a reference.
TerminalHost::TerminalHost(TerminalSession& session, ColourDepth depth, SoundOutput* sound)
    : session_(session), sound_(sound), painter_(depth) {
  const TerminalSize size = session_.size();
  grid_ = CellGrid(size.columns, size.rows);
}

// Counts from the host's construction on the steady clock, so setting the system's time does not
// disturb pacing.
int64_t TerminalHost::RealNow_us() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - real_start_)
      .count();
}

void TerminalHost::Pace(platform::Pc& pc) {
  stats_.virtual_us = pc.now_us();
  // Polling costs a system call, so it is limited by real time. Between polls only a key whose
  // hold has run out is released; a release time of 0 means none is due.
  if (RealNow_us() - last_input_poll_us_ >= kInputPoll_us) {
    TakeInput(pc);
  } else if (holds_.release_at_us() && pc.now_us() >= holds_.release_at_us()) {
    holds_.Update(pc.now_us(), &key_actions_);
    ApplyKeyActions(pc);
  }
  FollowResize();
  if (sound_ && sound_->Pace(pc.now_us())) {
    pacer_.Restart(pc.now_us(), RealNow_us());  // while the card plays, its queue is the clock
    return;
  }
  HoldBackToWallClock(pc);
}

void TerminalHost::HoldBackToWallClock(platform::Pc& pc) {
  if (pacer_.SleepFor_us(pc.now_us(), RealNow_us()) == 0) return;
  // Sleep until the wall clock has caught up, waking early for input (a key is answered
  // at once: the clock starts again from here) and for a lone Esc whose wait runs out.
  for (int64_t ahead = pacer_.Ahead_us(pc.now_us(), RealNow_us()); ahead > 0;
       ahead = pacer_.Ahead_us(pc.now_us(), RealNow_us())) {
    int64_t sleep_us = ahead;
    // The deadline is on the RealNow_us scale, because Feed was given that time. With 30000 us
    // ahead and 5000 us left for the Esc, the sleep is 5000 us; a deadline already past gives 0,
    // and the input is taken at once.
    if (const uint64_t deadline = decoder_.escape_deadline_us()) {
      sleep_us = std::min<int64_t>(sleep_us, std::max<int64_t>(0, int64_t(deadline) - RealNow_us()));
    }
    pollfd p{session_.input_fd(), POLLIN, 0};
    // Splits microseconds into seconds and nanoseconds: 1500000 becomes 1 s and 500000000 ns.
    const timespec timeout{time_t(sleep_us / 1000000), long(sleep_us % 1000000) * 1000};
    // A signal such as a window change also ends the wait, with -1. That counts as no input: the
    // resize is followed and the loop sleeps for what remains.
    const bool input = ppoll(&p, 1, &timeout, nullptr) > 0;
    if (input || decoder_.escape_deadline_us()) TakeInput(pc);
    FollowResize();
    if (input) {
      pacer_.Restart(pc.now_us(), RealNow_us());
      return;
    }
  }
}

void TerminalHost::TakeInput(platform::Pc& pc) {
  last_input_poll_us_ = RealNow_us();
  for (;;) {
    pollfd p{session_.input_fd(), POLLIN, 0};
    // The session's raw mode makes read wait for at least one byte, so each read is preceded by a
    // poll that does not wait. POLLHUP is let through so that read reports the closed terminal and
    // the run stops.
    if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
    char buffer[256];
    const ssize_t n = read(session_.input_fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw platform::HostStop{kExitIoError, "kirna: the terminal closed"};
    decoder_.Feed(std::string_view(buffer, size_t(n)), uint64_t(RealNow_us()));
  }
  // Done even when nothing was read, since the passing of time alone can complete a lone Esc or
  // end a key's hold.
  for (const InputEvent& event : decoder_.Take(uint64_t(RealNow_us()))) Apply(event, pc);
  holds_.Update(pc.now_us(), &key_actions_);
  ApplyKeyActions(pc);
}

void TerminalHost::Apply(const InputEvent& event, platform::Pc& pc) {
  switch (event.kind) {
    case InputEvent::Kind::kInterrupt:
      throw platform::HostStop{kExitInterrupted, ""};
    case InputEvent::Kind::kSuspend:
      // As the terminal's own Ctrl+Z would: the session's handler puts the terminal back,
      // stops, and on SIGCONT sets it up again and asks for a repaint.
      ::raise(SIGTSTP);
      return;
    case InputEvent::Kind::kKey:
      holds_.Stroke(event.code, pc.now_us(), &key_actions_);
      // Applied at once, not after the batch, so keys and mouse events reach the machine in the
      // order they came.
      ApplyKeyActions(pc);
      return;
    case InputEvent::Kind::kMouse: {
      platform::Mouse& mouse = pc.mouse();
      const bool moved = !mouse_seen_ || event.column != mouse_column_ || event.row != mouse_row_;
      if (moved) {
        int dx_mickeys = 0, dy_mickeys = 0;
        if (!pc.vga().graphics()) {
          // The pointer goes to the cell under the terminal's pointer: one cell is 8 mickeys
          // across and 16 down. Aiming at the cell, not adding steps, keeps the two together
          // when the driver stops the pointer at the screen's edge.
          const Placement place = TextPlacement(grid_.columns(), grid_.rows());
          // A pointer in the margin around the text counts as being on the nearest edge cell.
          const int column = std::clamp(event.column - place.column, 0, kTextColumns - 1);
          const int left_out = LeftOutTextRow(pc.vga().Text(), pc.vga().line_compare());
          const int row = TextRowShownAt(std::clamp(event.row - place.row, 0, place.rows - 1), place.rows, left_out);
          // With the mouse at x 100, cell 12, and the pointer over column 20, this gives (20 - 12)
          // * 8 = 64 mickeys.
          dx_mickeys = (column - mouse.x() / 8) * 8;
          dy_mickeys = (row - mouse.y() / 8) * 16;
        } else if (mouse_seen_) {
          // Graphics has no text cell to aim at, so the terminal's own steps are passed on: three
          // columns right is 24 mickeys, one row up is -16. A first report only sets the starting
          // point.
          dx_mickeys = (event.column - mouse_column_) * 8;
          dy_mickeys = (event.row - mouse_row_) * 16;
        }
        if (dx_mickeys != 0 || dy_mickeys != 0) mouse.Move(dx_mickeys, dy_mickeys);
        mouse_seen_ = true;
        mouse_column_ = event.column;
        mouse_row_ = event.row;
      }
      // After the move, so that a click lands where the pointer now is.
      if (event.buttons != mouse.buttons()) mouse.SetButtons(event.buttons);
      return;
    }
  }
}

void TerminalHost::ApplyKeyActions(platform::Pc& pc) {
  for (const KeyHolds::Action& action : key_actions_) {
    if (action.release) {
      pc.keyboard().Release(action.code);
    } else {
      pc.keyboard().Press(action.code);
    }
  }
  // The list is a member shared by all callers; left filled, it would press the same keys again.
  key_actions_.clear();
}

// Continuing after a stop raises the same flag, perhaps with the size unchanged. Hence both steps
// below: repaint_ gets past the check for a changed display, and Invalidate makes the painter send
// every cell.
void TerminalHost::FollowResize() {
  if (!session_.TakeResize()) return;
  const TerminalSize size = session_.size();
  grid_ = CellGrid(size.columns, size.rows);
  painter_.Invalidate();
  repaint_ = true;
}

void TerminalHost::OnVerticalRetrace(platform::Pc& pc) {
  if (!composer_.Changed(pc, grid_) && !repaint_) {
    ++stats_.frames_skipped;
    return;
  }
  repaint_ = false;
  composer_.Compose(pc, &grid_);
  if (composer_.left_out_a_row() && !told_of_24_rows_) {
    // Said once; the session shows standard error when the terminal is itself again.
    told_of_24_rows_ = true;
    std::cerr << "kirna: 24 rows here, so each text screen leaves one out; 80x25 shows them all\n";
  }
  const std::string bytes = painter_.Paint(grid_);
  // A changed display can still yield no bytes, for instance when only colours changed and they
  // map to the same palette entries.
  if (bytes.empty()) {
    ++stats_.frames_skipped;
    return;
  }
  session_.Write(bytes);
  pacer_.ScreenChanged(RealNow_us());
  ++stats_.frames_painted;
  stats_.bytes_written += bytes.size();
}

void TerminalHost::OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {
  if (sound_) sound_->OnSound(bytes, count, rate_hz, time_us);
}

int RunTerminal(const Options& options) { return RunTerminal(options, nullptr); }

int RunTerminal(const Options& options, SoundOutput* sound) {
  // Declared before the host so that it is destroyed after it.
  TerminalSession session;
  std::string error;
  if (!session.Open(STDIN_FILENO, STDOUT_FILENO, &error)) {
    std::cerr << "kirna: " << error << "\n";
    return kExitUsage;
  }
  const auto wall_start = std::chrono::steady_clock::now();
  const double cpu_start = CpuSeconds();
  TerminalHost terminal(session, ColourDepthFromEnvironment(), sound);
  ProgramEnd end;
  std::string failure;
  // Failures are kept as text rather than printed here, because the alternate screen is still up.
  // After a throw end holds no screen text, only the status set below.
  try {
    end = RunProgram(terminal, options, true);
  } catch (const std::exception& e) {
    failure = e.what();
    end.status = kExitSoftware;
  } catch (...) {
    failure = "an unknown failure";
    end.status = kExitSoftware;
  }
  session.Close();
  // What the program printed belongs on the normal screen, where it stays after the run.
  std::cout << end.screen_text << std::flush;
  if (!failure.empty()) std::cerr << "kirna: the run failed: " << failure << "\n";
  // Printed after Close, so it appears on the normal screen. The averages are guarded against a
  // run that painted no frame or took no measurable time.
  if (options.stats) {
    const TerminalHost::Stats& s = terminal.stats();
    const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu_s = CpuSeconds() - cpu_start;
    std::cerr << "tty: " << s.frames_painted << " frames painted, " << s.frames_skipped << " unchanged, "
              << s.bytes_written << " bytes ("
              << (s.frames_painted ? s.bytes_written / s.frames_painted : 0) << " a painted frame); cpu "
              << cpu_s << " s in " << wall_s << " s (" << (wall_s > 0 ? 100.0 * cpu_s / wall_s : 0.0)
              << "% of one core), virtual time " << double(s.virtual_us) / 1e6 << " s\n";
  }
  return end.status;
}

}  // namespace host
