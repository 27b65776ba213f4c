/*
 * Checks a parsed song against the player's limits and throws ComposeError at the first cell or
 * list that breaks one. CheckSong works on the song alone and walks each pattern row by row,
 * passing CheckCell the channel's latest note. CheckSampleOffsets needs the rendered lengths and
 * relies on CheckSong having passed, because it looks samples up without testing that they exist.
 */
#include "song_check.h"

#include <algorithm>

#include "notes.h"

namespace kirna::compose {
namespace {

// Channels count from 0 in the code but from 1 in song text and messages; patterns and rows count
// from 0 in both.
std::string Where(int pattern, int row, int channel) {
  return "pattern " + std::to_string(pattern) + " row " + std::to_string(row) + " channel " + std::to_string(channel + 1) + ": ";
}

// channel_period is the channel's latest note in this pattern, this cell's own note included, or 0
// when there has been none.
void CheckCell(const Song& song, int pattern, int row, int channel, const Cell& cell, uint16_t channel_period) {
  const std::string at = Where(pattern, row, channel);
  if (cell.sample && !song.instruments.count(cell.sample))
    throw ComposeError(at + "sample " + std::to_string(cell.sample) + " is not defined");
  if (cell.period && !PeriodIndex(cell.period)) throw ComposeError(at + "the note is outside C-1..B-3");
  const int x = cell.param >> 4, y = cell.param & 15;
  switch (cell.command) {
    case 0x0:
      if (cell.param) {
        const auto base = channel_period ? PeriodIndex(channel_period) : std::nullopt;
        if (!base) throw ComposeError(at + "an arpeggio needs a note on the channel");
        // Both offsets are semitones above the note, so the larger decides: on A-3 (index 33), 002
        // reaches B-3 at 35 and passes, while 003 is refused.
        if (*base + std::max(x, y) > 35) throw ComposeError(at + "the arpeggio reaches above B-3");
      }
      break;
    case 0x5:
      if (cell.period) throw ComposeError(at + "5xy with a note restarts the note in our player; use 3xx for the note");
      break;
    case 0x7: case 0x8: case 0xE:
      throw ComposeError(at + "effect " + std::string(1, "0123456789ABCDEF"[cell.command]) + " is not played");
    case 0x9:
      if (!cell.period) throw ComposeError(at + "a sample offset goes with a note");
      break;
    case 0xB:
      // The parameter is an order position counted from 0. A jump back passes here; whether the
      // song then ends is for WalkSong to find out.
      if (cell.param >= song.orders.size()) throw ComposeError(at + "the jump leaves the order list");
      break;
    case 0xC:
      if (cell.param > 64) throw ComposeError(at + "volumes go up to 64 (C40)");
      break;
    case 0xD:
      // The two hex digits are read as decimal ones: D63 means row 63, while D64 and D1A are
      // refused.
      if (x > 9 || y > 9 || x * 10 + y > 63) throw ComposeError(at + "a break row is two decimal digits 00..63");
      break;
    case 0xF:
      if (cell.param == 0) throw ComposeError(at + "F00 does nothing");
      break;
    default: break;
  }
}

}  // namespace

void CheckSong(const Song& song) {
  // Must come first, since the highest entry of an empty list cannot be read.
  if (song.orders.empty() || song.orders.size() > kMaxOrders) throw ComposeError("the order list holds 1..128 entries");
  const int highest = *std::max_element(song.orders.begin(), song.orders.end());
  for (int p = 0; p <= highest; ++p)
    if (!song.patterns.count(p))
      throw ComposeError("pattern " + std::to_string(p) + " is missing: the module stores every pattern up to " +
                         std::to_string(highest));
  for (const auto& [number, pattern] : song.patterns) {
    if (number > highest)
      throw ComposeError("pattern " + std::to_string(number) + " lies above the highest pattern in the order list");
    // Starts empty for each pattern, so an arpeggio cannot lean on a note from the pattern played
    // before, which depends on the order list.
    std::array<uint16_t, kChannels> period{};  // last note of each channel, within the pattern
    for (int row = 0; row < kRowsPerPattern; ++row) {
      bool break_seen = false;
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& cell = pattern.rows[static_cast<size_t>(row)][static_cast<size_t>(ch)];
        // Stored before the check, so that an arpeggio may stand in the same cell as its note.
        if (cell.period) period[static_cast<size_t>(ch)] = cell.period;
        CheckCell(song, number, row, ch, cell, period[static_cast<size_t>(ch)]);
        // Some players let a jump reset the break row that an earlier channel set; ours keeps it.
        if (cell.command == 0xB && break_seen)
          throw ComposeError(Where(number, row, ch) + "put the jump (B) on an earlier channel than the break (D)");
        break_seen = break_seen || cell.command == 0xD;
      }
    }
  }
}

void CheckSampleOffsets(const Song& song, const std::map<int, RenderedSample>& samples) {
  for (const auto& [number, pattern] : song.patterns)
    for (int row = 0; row < kRowsPerPattern; ++row)
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& cell = pattern.rows[static_cast<size_t>(row)][static_cast<size_t>(ch)];
        if (cell.command != 0x9) continue;
        if (!cell.param || !cell.sample)
          throw ComposeError(Where(number, row, ch) + "write the sample number and a non-zero offset with 9xx");
        const RenderedSample& s = samples.at(cell.sample);
        const int end = s.loop_length_bytes ? s.loop_start_bytes + s.loop_length_bytes : static_cast<int>(s.data.size());
        // Offsets count in steps of 256 bytes: in a one-shot of 2000 bytes, 907 starts at 1792 and
        // passes, while 908 would start at 2048 and is refused.
        if (cell.param * 256 >= end) throw ComposeError(Where(number, row, ch) + "the sample offset lies past the sample's end");
      }
}

}  // namespace kirna::compose
