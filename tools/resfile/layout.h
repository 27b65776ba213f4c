// The resource file's layout as the tools see it: the header block in front of the content,
// where each resource's source lives in a content folder, and whole-file reading/writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "resources/catalogue.h"

namespace kirna::layout {

// kContentStart bytes: a few lines saying what the file is, then zeros.
std::vector<uint8_t> HeaderBlock(std::string_view purpose);

// The folder of a content tree that holds resources of `kind` ("pictures", "songs", ...).
// Palettes travel inside their picture's PNG.
const char* SourceFolder(ResourceKind kind);

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// 6-bit DAC component to 8 bits and back; the low bits repeat the top ones so that 63 gives
// 255, and Dac6From8 undoes Dac8From6 exactly.
inline uint8_t Dac8From6(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
inline uint8_t Dac6From8(uint8_t v) { return static_cast<uint8_t>(v >> 2); }

}  // namespace kirna::layout
