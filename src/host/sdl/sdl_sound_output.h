// The terminal host's sound: SDL audio without video, and the --wav recording.
#pragma once

#include <memory>
#include <string>

#include "host/common/wav_file.h"
#include "host/sdl/audio_sink.h"
#include "host/tty/sound_output.h"

namespace host {

class SdlSoundOutput : public SoundOutput {
 public:
  // Opens the sound device (when `device` is set) and the WAV file (when `wav_path` is not
  // empty). A missing device is said once on standard error; the run goes on silently.
  bool Open(bool device, const std::string& wav_path, std::string* error);
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override;
  bool Pace(uint64_t now_us) override;
  uint64_t underruns() const { return sink_.underruns(); }

 private:
  AudioSink sink_;
  WavRecorder wav_;
};

}  // namespace host
