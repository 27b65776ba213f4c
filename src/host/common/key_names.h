// The names of keys in scripts, mapped to set-1 scan codes (E0xxh for the grey keys).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

std::optional<uint16_t> ScanCodeOfKeyName(std::string_view name);

}  // namespace host
