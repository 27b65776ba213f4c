// Refuses what the magazine's player would not play as written: effects it ignores, jumps it
// cannot follow, notes and arpeggios outside its period table, offsets past a sample's end.
#pragma once

#include <map>

#include "instrument_synth.h"
#include "song.h"

namespace kirna::compose {

// Checks that need no rendered samples.
void CheckSong(const Song& song);
// Checks against the rendered sample lengths (sample offsets).
void CheckSampleOffsets(const Song& song, const std::map<int, RenderedSample>& samples);

}  // namespace kirna::compose
