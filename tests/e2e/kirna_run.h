// Runs the kirna binary in a temporary directory that holds a resource file as KIRNA.EXE,
// and reads back the screen dumps it wrote.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/resource_fixture.h"

namespace testing_support {

class KirnaDirectory {
 public:
  enum class Contents { kTestCard, kDemoIssue, kNothing };
  // The current directory for the test, holding the test card (or the demo issue, or no
  // resource file, and then the program runs as a copy with no installed issue beside it)
  // as KIRNA.EXE.
  explicit KirnaDirectory(Contents contents = Contents::kTestCard);
  const std::string& binary() const { return binary_; }
  const TempDirectory& dir() const { return dir_; }
  // Runs `kirna ARGS` here; returns the exit status, with standard output in `out` and
  // standard error in `err`.
  int Run(const std::string& args, std::string* out = nullptr, std::string* err = nullptr);
  // Writes a headless script and runs it: --headless --script script.txt --out . nosb EXTRA.
  int RunScript(const std::string& script, const std::string& extra_args = "");

 private:
  TempDirectory dir_;
  std::string binary_ = KIRNA_BINARY;
};

struct Shot {
  std::vector<std::string> rows;  // the 25 visible rows in UTF-8, or {"graphics 640x480"}
  nlohmann::json state;           // the display state
};
Shot ReadShot(const std::string& name);

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel
};
// Reads a PNG as 8-bit RGB; empty when it cannot be read.
Image ReadPng(const std::string& path);

std::vector<uint8_t> CardBytes(uint32_t offset, uint32_t length);
// A row of code page 437 bytes as the dumps write it.
std::string Utf8Of(const std::vector<uint8_t>& cp437);

}  // namespace testing_support
