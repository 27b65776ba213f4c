/*
 * Records 8-bit mono sound as a WAV file that takes its final name only when Close succeeds. Open
 * writes a provisional header, Write appends samples and counts them, and Close rewrites the
 * header with the real length and rate before committing. RecordOrStop and Finish share
 * failure_said_, so a failure is reported once.
 */
#include "host/common/wav_file.h"
#include "host/exit_status.h"

#include <cstring>

#include "platform/pc.h"

namespace host {
namespace {

void Put32(uint8_t* p, uint32_t v) {
  // Low byte first, as RIFF wants: 16129 (3F01h) becomes 01 3F 00 00.
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path, std::string* error) {
  uint8_t header[kHeaderBytes];
  Header(header);
  open_ = file_.Open(path) && file_.Write(header, sizeof header);  // the data follows it
  failed_ = false;  // an Open that failed says so itself
  if (!open_) *error = file_.error();
  return open_;
}

void WavRecorder::Header(uint8_t* h) const {
  std::memcpy(h, "RIFF", 4);
  // The cap leaves room for the 36 header bytes added below, so the sum cannot wrap past 32 bits.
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
}

bool WavRecorder::Write(const uint8_t* bytes, size_t count, uint32_t rate_hz) {
  if (!open_ || failed_) return !failed_;
  // The first block fixes the rate for the whole file, since the header has room for only one.
  if (!rate_hz_) rate_hz_ = rate_hz;
  if (count > 0 && !file_.Write(bytes, count)) {
    failed_ = true;
    return false;
  }
  samples_ += count;
  return true;
}

bool WavRecorder::Close() {
  if (!open_) return !failed_;
  open_ = false;
  uint8_t header[kHeaderBytes];
  Header(header);
  // The header must be patched before Commit, which closes the file.
  if (failed_ || !file_.WriteAt(0, header, sizeof header) || !file_.Commit()) {
    failed_ = true;
    file_.Abandon();
  }
  return !failed_;
}

void WavRecorder::RecordOrStop(const uint8_t* bytes, size_t count, uint32_t rate_hz) {
  if (Write(bytes, count, rate_hz) || failure_said_) return;
  failure_said_ = true;
  throw platform::HostStop{kExitIoError, "kirna: " + error()};
}

bool WavRecorder::Finish(std::string* error) {
  if (Close() || failure_said_) return true;
  failure_said_ = true;
  *error = this->error();
  return false;
}

}  // namespace host
