// The headless host: virtual time runs free, as fast as the CPU allows; input comes from a
// script; screen dumps and the sound card's output go to files.
#pragma once

#include <memory>
#include <string>

#include "host/common/wav_file.h"
#include "host/headless/png_queue.h"
#include "host/headless/script.h"
#include "platform/host.h"

namespace host {

class HeadlessHost : public platform::Host {
 public:
  HeadlessHost(Script script, std::string out_dir);

  // Records the card's bytes to `path`; false with a reason when it cannot.
  bool RecordSound(const std::string& path, std::string* error);

  void PollInput(platform::Pc& pc) override;
  uint64_t next_input_us() const override;
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override;
  void OnVerticalRetrace(platform::Pc& pc) override;
  void Pace(platform::Pc& pc) override;

  // For --stats, readable after the machine is gone: "12.3 s of virtual time; 861
  // retraces; 196,608 bytes from the sound card".
  std::string StatsLine() const;
  // Ends the recording (if any) and gives it its name; false with a reason when it or any
  // write before it failed.
  bool FinishRecording(std::string* error);
  // Waits for the shots' pictures still being written; false with the first failure.
  bool FinishShots(std::string* error);

 private:
  Script script_;
  size_t next_ = 0;
  std::string out_dir_;
  WavRecorder wav_;
  PngQueue pngs_;
  uint64_t virtual_now_us_ = 0;
  uint64_t retraces_ = 0;
  uint64_t sound_bytes_ = 0;
};

}  // namespace host
