// Reads the song text (see README.md) into a Song.
#pragma once

#include <string>
#include <string_view>

#include "song.h"

namespace kirna::compose {

// source_name is used in error messages only ("name:line: ...").
Song ParseSong(std::string_view text, const std::string& source_name);

}  // namespace kirna::compose
