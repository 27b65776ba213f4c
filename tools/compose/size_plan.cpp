/*
 * Turns a wanted module size into sample lengths; header and patterns are fixed by the song, so
 * the samples take up the difference. PlanSize starts from the written lengths, refuses a target
 * outside the reachable range, shares the extra bytes by weight and then places the rounding
 * remainder. The order list must not be empty, because PatternCount reads its highest entry.
 */
#include "size_plan.h"

#include <algorithm>

#include "instrument_synth.h"

namespace kirna::compose {
namespace {

// The bytes before the loop count against the limit too, so a long attack and decay leave less
// room for the body. Rounding down keeps growth in whole words.
int RoomToGrow(const Instrument& in) {
  const int room = kMaxSampleBytes - SampleBytes(in, in.length_bytes);
  return std::max(0, room - room % 2);
}

}  // namespace

// Counts up to the highest number used, not the different patterns: orders 0, 2, 2 give 3.
int PatternCount(const Song& song) { return *std::max_element(song.orders.begin(), song.orders.end()) + 1; }

int NominalModuleBytes(const Song& song) {
  int bytes = kHeaderBytes + PatternCount(song) * kPatternBytes;
  for (const auto& [number, in] : song.instruments) bytes += SampleBytes(in, in.length_bytes);
  return bytes;
}

int LargestModuleBytes(const Song& song) {
  int bytes = NominalModuleBytes(song);
  for (const auto& [number, in] : song.instruments)
    if (in.grow_weight > 0) bytes += RoomToGrow(in);
  return bytes;
}

SizePlan PlanSize(const Song& song, std::optional<int> target_bytes) {
  SizePlan plan;
  for (const auto& [number, in] : song.instruments) {
    if (SampleBytes(in, in.length_bytes) > kMaxSampleBytes)
      throw ComposeError("sample " + std::to_string(number) + " is longer than 65,534 bytes");
    plan.body_bytes[number] = in.length_bytes;
  }
  plan.module_bytes = NominalModuleBytes(song);
  if (!target_bytes) return plan;

  const int target = *target_bytes;
  if (target % 2) throw ComposeError("--size " + std::to_string(target) + " is odd; a module is always an even number of bytes");
  if (target < plan.module_bytes)
    throw ComposeError("--size " + std::to_string(target) + " is too small: this song needs at least " +
                       std::to_string(plan.module_bytes) + " bytes");
  // With this bound the extra bytes fit into the room of the weighted instruments. If no
  // instrument has a weight, only the nominal size passes and there is nothing to share out.
  if (target > LargestModuleBytes(song))
    throw ComposeError("--size " + std::to_string(target) + " is too large: the instruments that may grow reach " +
                       std::to_string(LargestModuleBytes(song)) + " bytes at most");

  int extra = target - plan.module_bytes;
  double total_weight = 0.0;
  for (const auto& [number, in] : song.instruments) total_weight += in.grow_weight;

  std::map<int, int> grown;
  auto give = [&](const Instrument& in, int bytes) {
    grown[in.number] += bytes;
    extra -= bytes;
  };
  // First the weighted shares, in whole quanta.
  const int to_share = extra;
  for (const auto& [number, in] : song.instruments) {
    if (in.grow_weight <= 0) continue;
    const int quantum = GrowQuantumBytes(in);
    // Shares come from the fixed to_share, not the shrinking extra, so map order does not skew
    // them. With 1000 bytes, weights 1 and 3 and a quantum of 32, the shares 250 and 750 become
    // 224 and 736, and 40 bytes remain.
    const int share = static_cast<int>(to_share * (in.grow_weight / total_weight));
    give(in, std::min(share - share % quantum, RoomToGrow(in) - RoomToGrow(in) % quantum));
  }
  // Then what is left: whole quanta where they fit, last in 2-byte steps, preferring
  // instruments whose quantum is 2 anyway (noise, drums, one-shots).
  for (const bool fine_steps : {false, true})
    for (const bool quantum_two_first : {true, false})
      for (const auto& [number, in] : song.instruments) {
        if (in.grow_weight <= 0 || extra == 0) continue;
        const int quantum = fine_steps ? 2 : GrowQuantumBytes(in);
        if (quantum_two_first != (GrowQuantumBytes(in) == 2)) continue;
        const int room = RoomToGrow(in) - grown[number];
        const int bytes = std::min(extra, room);
        // In that example the coarse round gives 32 of the 40 bytes to the first instrument, if it
        // has room, and the fine round the last 8.
        give(in, bytes - bytes % quantum);
      }
  if (extra != 0) throw ComposeError("the padding could not be placed exactly");  // unreachable: sizes are even
  for (const auto& [number, bytes] : grown) plan.body_bytes[number] += bytes;
  plan.module_bytes = target;
  return plan;
}

}  // namespace kirna::compose
