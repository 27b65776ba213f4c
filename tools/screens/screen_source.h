// The source of an 80x25 text screen: a text layer of 25 lines drawn in UTF-8 (code page
// 437 characters only) and a colour layer of 25 lines in which each character is a key
// to an attribute named in the file's own legend. See content/demo/screens/README.md.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace kirna::screens {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenBytes = kScreenColumns * kScreenRows * 2;  // 4,000

struct ScreenResult {
  std::vector<uint8_t> bytes;  // 4,000 bytes, top row first, character then attribute
  std::vector<markup::Diagnostic> errors;
  bool ok() const { return errors.empty(); }
};

ScreenResult CompileScreen(std::string_view source, std::string_view file_name);

}  // namespace kirna::screens
