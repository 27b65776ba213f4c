// Lays a song and its rendered samples out as a four-channel "M.K." module.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "instrument_synth.h"
#include "song.h"

namespace kirna::compose {

inline constexpr uint8_t kRestartByte = 127;  // the song ends after its last order position

std::vector<uint8_t> WriteModule(const Song& song, const std::map<int, RenderedSample>& samples);

}  // namespace kirna::compose
