// Writes a rendered frame as an RGB PNG.
#pragma once

#include <string>

#include "platform/vga.h"

namespace host {

// Returns false (and says why in `error`) when the file cannot be written.
bool WritePng(const std::string& path, const platform::Frame& frame, std::string* error);

}  // namespace host
