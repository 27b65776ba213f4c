// Renders a module through the player's own loader, sequencer and mixer, on a virtual PC
// whose DOS sees the module's folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace modrender {

struct RenderRequest {
  std::filesystem::path module;
  uint16_t rate_hz = 16000;
  double seconds = 30;      // used when until_end is false
  bool until_end = false;   // stop at the song's end or when it comes back to a row played
};

struct RenderResult {
  bool loaded = false;
  std::string error;     // why the module was refused
  uint64_t samples = 0;  // how many were handed on
};

// Takes each tick's samples as they are mixed; false stops the render.
using SampleSink = std::function<bool(const uint8_t* samples, size_t count)>;

// Loads the module, then hands its samples on tick by tick: a long song never sits in
// memory whole.
RenderResult Render(const RenderRequest& request, const SampleSink& sink);

}  // namespace modrender
