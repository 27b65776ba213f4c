/*
 * Steps through the song without making sound, adding up rows, ticks and output samples. Speed and
 * tick length carry over from pattern to pattern, while a break row applies to the next pattern
 * begun and is then cleared.
 */
#include "play_walk.h"

#include <set>
#include <utility>

namespace kirna::compose {

// Tempo 125 gives 12875 >> 8 = 50 ticks a second, so 320 samples at 16000 Hz. A tempo below 3
// would make the divisor 0.
int SamplesPerTick(int tempo, int mix_rate_hz) { return mix_rate_hz / ((tempo * 103) >> 8); }

PlayWalk WalkSong(const Song& song, int mix_rate_hz) {
  PlayWalk walk;
  walk.mix_rate_hz = mix_rate_hz;
  int speed = 6;
  int samples_per_tick = mix_rate_hz / 50;
  const int song_length = static_cast<int>(song.orders.size());
  int order_pos = 0;
  int break_row = 0;
  std::set<std::pair<int, int>> started;  // (order position, first row) of every pattern begun
  while (order_pos < song_length) {
    // Reaching a pattern again at another row is allowed; the same pair again would repeat the
    // same path for ever.
    if (!started.insert({order_pos, break_row}).second)
      throw ComposeError("the song never ends: order position " + std::to_string(order_pos) + " row " +
                         std::to_string(break_row) + " is reached a second time");
    walk.order_positions.push_back(order_pos);
    const Pattern& pattern = song.patterns.at(song.orders[static_cast<size_t>(order_pos)]);
    int row = break_row;
    break_row = 0;
    // Advanced before the rows are read, so that a jump can overwrite it and a break alone goes on
    // to the next position.
    ++order_pos;
    bool leave = false;
    while (!leave && row < kRowsPerPattern) {
      for (const Cell& cell : pattern.rows[static_cast<size_t>(row)]) {
        if (cell.command == 0xB) {
          order_pos = cell.param;
          leave = true;
        } else if (cell.command == 0xD) {
          break_row = (cell.param >> 4) * 10 + (cell.param & 15);
          leave = true;
        } else if (cell.command == 0xF && cell.param != 0) {
          if (cell.param < 32) speed = cell.param;
          else samples_per_tick = SamplesPerTick(cell.param, mix_rate_hz);
        }
      }
      // Counted after all four cells, so a speed or tempo change already applies to its own row,
      // and a row that jumps still counts.
      ++walk.rows_played;
      walk.ticks += speed;
      walk.output_samples += static_cast<int64_t>(speed) * samples_per_tick;
      ++row;
    }
  }
  return walk;
}

}  // namespace kirna::compose
