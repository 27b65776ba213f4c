// Chooses each instrument's sample length so that the module comes out at an exact size.
#pragma once

#include <map>
#include <optional>

#include "song.h"

namespace kirna::compose {

inline constexpr int kHeaderBytes = 1084;
inline constexpr int kPatternBytes = 1024;

struct SizePlan {
  std::map<int, int> body_bytes;  // by sample number: one-shot length or loop body
  int module_bytes = 0;
};

int PatternCount(const Song& song);
// The size with every instrument at its written length.
int NominalModuleBytes(const Song& song);
// The largest size that growing the instruments that may grow can reach.
int LargestModuleBytes(const Song& song);
// Without a target, every instrument keeps its written length. With one, the extra bytes are
// shared among the instruments with a 'grow' weight, in steps that keep loops on whole cycles.
SizePlan PlanSize(const Song& song, std::optional<int> target_bytes);

}  // namespace kirna::compose
