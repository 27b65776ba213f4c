// A resource file for a test in a temporary directory that becomes the current one, so
// the program finds "KIRNA.EXE" there as it would in DOS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Every byte of a full-size resource file where each byte is a function of its offset,
// so any misplaced read shows.
std::vector<uint8_t> PatternedResourceFile(uint32_t size);
uint8_t PatternByte(uint32_t offset);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
