// Renders a module through the player's own loader, sequencer and mixer, on a virtual PC
// whose DOS sees the module's folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace modrender {

struct RenderRequest {
  std::filesystem::path module;
  uint16_t rate_hz = 16000;
  double seconds = 30;      // used when until_end is false
  bool until_end = false;   // stop at the song's end or when it comes back to a row played
};

struct RenderResult {
  bool loaded = false;
  std::string error;  // why the module was refused
  std::vector<uint8_t> samples;
};

RenderResult Render(const RenderRequest& request);

}  // namespace modrender
