// Renders an instrument's parameters into signed 8-bit sample data.
#pragma once

#include <cstdint>
#include <vector>

#include "song.h"

namespace kirna::compose {

struct RenderedSample {
  std::vector<int8_t> data;
  int loop_start_bytes = 0;
  int loop_length_bytes = 0;     // 0: plays once
  double pitch_error_cents = 0;  // how far loop rounding moved the fundamental
};

// Bytes before the loop body (attack and decay of a looped instrument; 0 for one-shots).
int PreLoopBytes(const Instrument& instrument);
// Whole sample length for a given loop body (looped) or length (one-shot).
inline int SampleBytes(const Instrument& instrument, int body_bytes) { return PreLoopBytes(instrument) + body_bytes; }
// The step in which the body should grow so that every loop still holds whole cycles of the
// fundamental: the cycle length when that is a whole even number of bytes, else 2.
int GrowQuantumBytes(const Instrument& instrument);

RenderedSample RenderInstrument(const Instrument& instrument, int body_bytes);

}  // namespace kirna::compose
