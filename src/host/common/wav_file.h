// Records what the sound card played: unsigned 8-bit mono at the card's rate, as WAV. The
// recording is written beside its name and takes it only when all of it was written (see
// atomic_file.h): a full disk leaves an older file of that name as it was.
#pragma once

#include <cstdint>
#include <string>

#include "host/common/atomic_file.h"

namespace host {

class WavRecorder {
 public:
  // Closes (and keeps) a recording that Close() was not called for.
  ~WavRecorder();
  bool Open(const std::string& path, std::string* error);
  // Bytes at `rate_hz`; the first rate seen is the file's rate. False once a write has
  // failed; error() says why.
  bool Write(const uint8_t* bytes, size_t count, uint32_t rate_hz);
  // Fills in the header and gives the recording its name. False (error() says why) when
  // that or any earlier write failed; the file of that name is then left as it was.
  bool Close();

  // For a host's sound sink: Write, and when it fails end the run with status 74 and the
  // reason (a recording that cannot be written would only lose the sound silently). Once.
  void RecordOrStop(const uint8_t* bytes, size_t count, uint32_t rate_hz);
  // Close for a host at the end of its run: true when nothing was being recorded or the
  // recording got its name; false with the reason when not. Said once: a failure that
  // already stopped the run is not reported again.
  bool Finish(std::string* error);
  uint64_t samples() const { return samples_; }
  const std::string& error() const { return file_.error(); }

 private:
  static constexpr size_t kHeaderBytes = 44;
  void Header(uint8_t* h) const;  // for the samples and rate so far
  AtomicFile file_;
  bool open_ = false;
  bool failed_ = false;
  bool failure_said_ = false;
  uint32_t rate_hz_ = 0;
  uint64_t samples_ = 0;
};

}  // namespace host
