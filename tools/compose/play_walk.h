// Follows the order list the way the magazine's player does: rows, jumps, breaks, speed and
// tempo, until the song ends after its last order position (restart byte 127).
#pragma once

#include <cstdint>
#include <vector>

#include "song.h"

namespace kirna::compose {

struct PlayWalk {
  int rows_played = 0;
  std::vector<int> order_positions;  // in the order they start
  int64_t ticks = 0;
  int64_t output_samples = 0;  // at mix_rate_hz, from the first row to the end of the last
  int mix_rate_hz = 16000;
  double seconds() const { return static_cast<double>(output_samples) / mix_rate_hz; }
};

// Throws ComposeError when the song would play for ever (a jump back to where it has been).
PlayWalk WalkSong(const Song& song, int mix_rate_hz = 16000);

// Output samples per tick for a tempo command 32..255.
int SamplesPerTick(int tempo, int mix_rate_hz);

}  // namespace kirna::compose
