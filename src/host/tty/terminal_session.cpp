#include "host/tty/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Alternate screen, cursor hidden, auto-wrap off (the last column of the last row may be
// written without scrolling), motion and button reports in the SGR encoding.
constexpr char kEnter[] = "\x1B[?1049h\x1B[?25l\x1B[?7l\x1B[?1003h\x1B[?1006h\x1B[0m\x1B[2J";
// Everything above undone, in the reverse order, the normal screen back last.
constexpr char kLeave[] = "\x1B[0m\x1B[?1006l\x1B[?1003l\x1B[?1000l\x1B[?7h\x1B[?25h\x1B[?1049l";

constexpr std::array<int, 9> kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT,
                                               SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What the signal handlers need, kept where they can reach it.
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resized = 0;
int g_in_fd = -1;
int g_out_fd = -1;
termios g_saved_modes{};
termios g_raw_modes{};
int g_saved_stderr = -1;  // the real standard error while it is captured
std::FILE* g_capture = nullptr;
struct sigaction g_previous_actions[kEndingSignals.size()];
struct sigaction g_previous_winch;
struct sigaction g_previous_stop;
struct sigaction g_previous_continue;
bool g_exit_handler_installed = false;

// From a signal handler: the terminal may not be reading (output held by Ctrl+S, or a
// full buffer nobody drains), so the write is non-blocking and gives up after about a
// fifth of a second rather than keep the program from ending or stopping.
void WriteBounded(int fd, const char* bytes, size_t count) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  for (int waits = 0; count > 0 && waits < 4;) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) break;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 50);
      ++waits;
      continue;
    }
    bytes += n;
    count -= size_t(n);
  }
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags);
}

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing more can be shown
    }
    bytes += n;
    count -= size_t(n);
  }
}

// Puts standard error back and copies what was written to it during the run.
// Only calls that are safe in a signal handler.
void ReleaseStandardError() {
  if (g_saved_stderr < 0) return;
  ::dup2(g_saved_stderr, STDERR_FILENO);
  ::close(g_saved_stderr);
  g_saved_stderr = -1;
  if (!g_capture) return;
  const int fd = fileno(g_capture);
  char buffer[4096];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    WriteAll(STDERR_FILENO, buffer, size_t(n));
    at += n;
  }
}

// On a normal end: waits for the output to drain and drops unread input.
void RestoreTerminal() {
  if (!g_active) return;
  g_active = 0;
  WriteAll(g_out_fd, kLeave, sizeof kLeave - 1);
  ::tcsetattr(g_in_fd, TCSAFLUSH, &g_saved_modes);
  ReleaseStandardError();
}

// From a signal handler: write(), fcntl(), poll(), tcsetattr() and dup2() only, and
// nothing that waits on the terminal (TCSANOW, not TCSAFLUSH, which waits for the output).
void RestoreTerminalNow() {
  if (!g_active) return;
  g_active = 0;
  WriteBounded(g_out_fd, kLeave, sizeof kLeave - 1);
  ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  ReleaseStandardError();
}

void OnEndingSignal(int signal_number) {
  RestoreTerminalNow();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);  // delivered with the default action once this handler returns
}

// Ctrl+Z (a byte in raw mode, raised by the host) or a SIGTSTP from elsewhere: the shell
// gets its terminal back as it gave it, then the program stops as it would by default.
void OnStop(int) {
  const int saved_errno = errno;
  if (g_active) {
    WriteBounded(g_out_fd, kLeave, sizeof kLeave - 1);
    ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  }
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here; SIGCONT carries on below
  struct sigaction again {};
  again.sa_handler = OnStop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &again, nullptr);
  errno = saved_errno;
}

// Going on after a stop (ours or a SIGSTOP): the terminal set up again, the screen
// painted again from nothing, since the shell has drawn over it.
void OnContinue(int) {
  const int saved_errno = errno;
  if (g_active) {
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_modes);
    WriteBounded(g_out_fd, kEnter, sizeof kEnter - 1);
    g_resized = 1;
  }
  errno = saved_errno;
}

void OnWindowChange(int) { g_resized = 1; }

void AtExit() { RestoreTerminal(); }

}  // namespace

TerminalSession::~TerminalSession() { Close(); }

bool TerminalSession::Open(int in_fd, int out_fd, std::string* error) {
  if (open_) return true;
  if (!::isatty(in_fd) || !::isatty(out_fd)) {
    *error = "standard input and output must be a terminal for --tty";
    return false;
  }
  termios modes{};
  if (::tcgetattr(in_fd, &modes) != 0) {
    *error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  in_fd_ = in_fd;
  out_fd_ = out_fd;
  g_in_fd = in_fd;
  g_out_fd = out_fd;
  g_saved_modes = modes;

  // Raw input: every byte as it comes, no echo, Ctrl+C and Ctrl+Z as bytes of their own.
  termios raw = modes;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  struct sigaction ending {};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  for (size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &ending, &g_previous_actions[i]);
  struct sigaction winch {};
  winch.sa_handler = OnWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_previous_winch);
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &stop, &g_previous_stop);
  struct sigaction resume {};
  resume.sa_handler = OnContinue;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &resume, &g_previous_continue);
  if (!g_exit_handler_installed) {
    std::atexit(AtExit);
    g_exit_handler_installed = true;
  }

  if (::isatty(STDERR_FILENO)) {
    std::fflush(stderr);
    g_capture = std::tmpfile();
    if (g_capture) {
      g_saved_stderr = ::dup(STDERR_FILENO);
      ::dup2(fileno(g_capture), STDERR_FILENO);
    }
  }

  g_resized = 0;
  g_raw_modes = raw;
  g_active = 1;
  ::tcsetattr(in_fd, TCSAFLUSH, &raw);
  WriteAll(out_fd, kEnter, sizeof kEnter - 1);
  open_ = true;
  return true;
}

void TerminalSession::Close() {
  if (!open_) return;
  open_ = false;
  std::fflush(stderr);
  RestoreTerminal();
  if (g_capture) {
    std::fclose(g_capture);
    g_capture = nullptr;
  }
  for (size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &g_previous_actions[i], nullptr);
  ::sigaction(SIGWINCH, &g_previous_winch, nullptr);
  ::sigaction(SIGTSTP, &g_previous_stop, nullptr);
  ::sigaction(SIGCONT, &g_previous_continue, nullptr);
}

TerminalSize TerminalSession::size() const {
  winsize w{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return TerminalSize{80, 25};
  return TerminalSize{int(w.ws_col), int(w.ws_row)};
}

bool TerminalSession::TakeResize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

void TerminalSession::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  WriteAll(out_fd_, bytes.data(), bytes.size());
  bytes_written_ += bytes.size();
}

}  // namespace host
