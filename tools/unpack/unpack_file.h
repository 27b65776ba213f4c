// Unpacking a resource file into the sources kirna-pack reads (screens/ID.bin, articles/ID.bin,
// pictures/ID.png, songs/ID.mod, fonts/ID.psf), plus previews that kirna-pack ignores:
// preview/ID.txt for every screen and article (UTF-8), preview/ID.png for every font.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kirna::unpack {

struct UnpackOutcome {
  std::vector<std::string> incomplete;  // resources the file holds only partly or not at all
  std::vector<std::string> warnings;    // written, but not exactly recoverable
};

UnpackOutcome UnpackFile(const std::vector<uint8_t>& file, const std::filesystem::path& out_dir);

}  // namespace kirna::unpack
