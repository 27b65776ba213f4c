// The sound of the interactive hosts: SDL audio (without video in the terminal), and the
// --wav recording.
#pragma once

#include <functional>
#include <string>

#include "host/common/wav_file.h"
#include "host/sdl/audio_sink.h"
#include "host/common/sound_output.h"

namespace host {

class SdlSoundOutput : public SoundOutput {
 public:
  // Opens the sound device (when `device` is set) and the WAV file (when `wav_path` is not
  // empty). A missing device is said once on standard error; the run goes on silently.
  bool Open(bool device, const std::string& wav_path, std::string* error);
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override;
  bool Pace(uint64_t now_us) override { return Pace(now_us, [] {}); }
  // As Pace, calling `on_wake` whenever it wakes while it holds virtual time back.
  bool Pace(uint64_t now_us, const std::function<void()>& on_wake);
  // Ends the --wav recording and gives it its name; false with a reason when that or any
  // write before it failed (a failed write also stops the run, with status 74).
  bool FinishRecording(std::string* error);
  // "audio: on, 0 under-runs, queue target 50 ms", for --stats.
  std::string StatsLine() const;

 private:
  AudioSink sink_;
  WavRecorder wav_;
};

}  // namespace host
