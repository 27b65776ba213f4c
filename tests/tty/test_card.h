// A resource file for the terminal tests and benchmarks: every resource at its catalogue
// offset, the text screens and articles as readable text (each line says what it is), the
// pictures as colour gradients with their palettes. It is made here, not shipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

std::vector<uint8_t> TestCardBytes();
void WriteTestCard(const std::filesystem::path& path);

}  // namespace testing_support
