/*
 * Gives a test a working directory of its own and files whose bytes can be computed from their
 * offsets.
 */
#include "support/resource_fixture.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDirectory::TempDirectory() {
  std::random_device seed;
  // Read before the switch below, because the destructor has to return here.
  previous_ = std::filesystem::current_path();
  path_ = std::filesystem::temp_directory_path() / ("kirna-test-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

// The top byte of a product that wraps at 32 bits: offsets 0, 1, 2 and 3 give 0, 158, 60 and 218.
uint8_t PatternByte(uint32_t offset) { return uint8_t((offset * 2654435761u) >> 24); }

std::vector<uint8_t> PatternedResourceFile(uint32_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) bytes[i] = PatternByte(i);
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testing_support
