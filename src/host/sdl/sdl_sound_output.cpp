/*
 * Sends each block of sound both to the device and to the recorder, and lets the device's queue
 * pace the program while the card plays.
 */
#include "host/sdl/sdl_sound_output.h"

#include <iostream>

namespace host {

bool SdlSoundOutput::Open(bool device, const std::string& wav_path, std::string* error) {
  std::string why;
  // A missing device is not a failure: `error` and the false result are about the WAV file alone.
  if (device && !sink_.Open(&why)) std::cerr << "kirna: no sound device (" << why << "); the music is not heard\n";
  return wav_path.empty() || wav_.Open(wav_path, error);
}

void SdlSoundOutput::OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {
  sink_.Push(bytes, count, rate_hz, time_us);
  wav_.RecordOrStop(bytes, count, rate_hz);
}

bool SdlSoundOutput::FinishRecording(std::string* error) { return wav_.Finish(error); }

// False means the card is idle or there is no device, so the caller must pace by another clock.
bool SdlSoundOutput::Pace(uint64_t now_us, const std::function<void()>& on_wake) {
  if (!sink_.playing(now_us)) return false;
  // The device drains the queue at its own rate: hold virtual time while it is full.
  sink_.Watch(now_us);
  sink_.WaitForRoom(on_wake);
  return true;
}

std::string SdlSoundOutput::StatsLine() const {
  return std::string("audio: ") + (sink_.is_open() ? "on" : "off") + ", " + std::to_string(sink_.underruns()) +
         " under-runs, queue target " + std::to_string(int(AudioSink::kTargetQueue_ms)) + " ms";
}

}  // namespace host
