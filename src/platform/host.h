// What a host (window, terminal, scripted test) gives the virtual PC: a way to show a
// frame, a sink for the sound card's bytes, a source of input events, and pacing.
// A host never reaches into the magazine code; the platform calls it at safe points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

class Pc;

class Host {
 public:
  virtual ~Host() = default;

  // Delivers to the PC every input event whose time has come (keyboard, mouse).
  // Called whenever virtual time reaches next_input_us().
  virtual void PollInput(Pc& pc) {}
  // Virtual time of the next scripted input event; kNever for hosts fed in real time.
  virtual uint64_t next_input_us() const { return kNever; }

  // Called about every millisecond of virtual time. Interactive hosts hold virtual time
  // back to real time here (sleeping when it runs ahead) and take their input events.
  virtual void Pace(Pc& pc) {}

  // Called at the start of every vertical retrace, after the frame has been scanned out.
  virtual void OnVerticalRetrace(Pc& pc) {}

  // Every byte the sound card plays: unsigned 8-bit mono at `rate_hz`, the first of them
  // played at virtual time `time_us`.
  virtual void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {}

  // Text printed by the DOS print service, translated to UTF-8, as it comes (recorders in
  // tests and tools look at it here; a host has no need to).
  virtual void OnConsoleOutput(std::string_view utf8) {}

  // What DOS would leave on the screen when the program ends: the print output since the
  // last video mode set (a failure message, not the options screen's titles). The platform
  // keeps it here; RunProgram hands it to the host, which prints it once its own screen
  // is restored.
  void ConsoleOutput(std::string_view utf8) {
    console_ += utf8;
    OnConsoleOutput(utf8);
  }
  void OnModeSet() { console_.clear(); }
  const std::string& console_since_mode_set() const { return console_; }

 private:
  std::string console_;
};

}  // namespace platform
