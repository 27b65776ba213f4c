#include "host/common/wav_file.h"

#include <cstring>

namespace host {
namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path, std::string* error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    *error = "cannot write " + path;
    return false;
  }
  WriteHeader();
  return true;
}

void WavRecorder::WriteHeader() {
  uint8_t h[44];
  std::memcpy(h, "RIFF", 4);
  const uint32_t data = uint32_t(samples_ > 0xFFFFFF00u ? 0xFFFFFF00u : samples_);
  Put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  h[20] = 1, h[21] = 0;  // PCM
  h[22] = 1, h[23] = 0;  // mono
  const uint32_t rate = rate_hz_ ? rate_hz_ : 16129;
  Put32(h + 24, rate);
  Put32(h + 28, rate);  // bytes per second
  h[32] = 1, h[33] = 0;  // block align
  h[34] = 8, h[35] = 0;  // bits per sample
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  std::fseek(file_, 0, SEEK_END);
}

void WavRecorder::Write(const uint8_t* bytes, size_t count, uint32_t rate_hz) {
  if (!file_) return;
  if (!rate_hz_) rate_hz_ = rate_hz;
  std::fwrite(bytes, 1, count, file_);
  samples_ += count;
}

void WavRecorder::Close() {
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace host
