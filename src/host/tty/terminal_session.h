// The terminal for the length of a run: raw input, the alternate screen, no cursor, no
// auto-wrap, mouse reporting with motion (SGR encoding); and all of it put back on every
// way out: Close() on a normal end or a failure, the exit handler, and a handler for each
// signal that ends the program (it writes the restore sequence without waiting on a
// terminal that does not read, puts the saved modes back and raises the signal again).
// SIGWINCH is noted for a redraw. SIGTSTP (and Ctrl+Z, which the host raises as SIGTSTP)
// puts the terminal back and stops; SIGCONT sets it up again and asks for a repaint.
//
// While the session is open, standard error goes to a temporary file, so a message
// printed during the run neither scribbles over the picture nor vanishes with the
// alternate screen; Close() copies it to the real standard error.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Takes over the terminal on `in_fd` (input) and `out_fd` (output). False, with the
  // reason in `error`, when they are not a terminal; nothing is changed then.
  bool Open(int in_fd, int out_fd, std::string* error);
  // Puts the terminal back as it was. Safe to call more than once.
  void Close();
  bool open() const { return open_; }

  int input_fd() const { return in_fd_; }
  TerminalSize size() const;
  // True once after each change of the terminal's size, and after a stop and continue:
  // the screen must be painted again from nothing.
  bool TakeResize();
  // Writes all of `bytes` (one write() unless the terminal takes less at a time).
  void Write(std::string_view bytes);
  // Bytes written through Write since Open.
  uint64_t bytes_written() const { return bytes_written_; }

 private:
  bool open_ = false;
  int in_fd_ = -1;
  int out_fd_ = -1;
  uint64_t bytes_written_ = 0;
};

}  // namespace host
