// Assembling a whole resource file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kirna::pack {

struct PackOutcome {
  std::vector<uint8_t> file;           // kResourceFileSize bytes when nothing was refused
  std::vector<std::string> refusals;   // one line per refused resource, in file order
};

// Every catalogue resource from its source in `content_dir`, at its offset.
PackOutcome PackFolder(const std::filesystem::path& content_dir);

}  // namespace kirna::pack
