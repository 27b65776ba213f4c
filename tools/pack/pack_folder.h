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
  std::vector<std::string> from_base;  // ids taken unchanged from the base file
};

// Every catalogue resource from its source in `content_dir`, at its offset. With a `base`
// resource file, a resource that has no source in the folder is taken from the base as
// it is (so an issue can be made by replacing some resources of another).
PackOutcome PackFolder(const std::filesystem::path& content_dir, const std::vector<uint8_t>* base = nullptr);

}  // namespace kirna::pack
