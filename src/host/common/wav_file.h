// Records what the sound card played: unsigned 8-bit mono at the card's rate, as WAV.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

class WavRecorder {
 public:
  ~WavRecorder();
  bool Open(const std::string& path, std::string* error);
  // Bytes at `rate_hz`; the first rate seen is the file's rate.
  void Write(const uint8_t* bytes, size_t count, uint32_t rate_hz);
  void Close();
  uint64_t samples() const { return samples_; }

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  uint32_t rate_hz_ = 0;
  uint64_t samples_ = 0;
};

}  // namespace host
