// From a parsed song to the finished module: checks, sizes, renders, lays out.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "instrument_synth.h"
#include "play_walk.h"
#include "song.h"

namespace kirna::compose {

struct ComposedModule {
  std::vector<uint8_t> bytes;
  std::map<int, RenderedSample> samples;
  PlayWalk walk;
  int pattern_count = 0;
};

ComposedModule ComposeModule(const Song& song, std::optional<int> target_bytes);

}  // namespace kirna::compose
