// kirna-modrender: plays a module file through the magazine's own player and writes
// what it mixes as an unsigned 8-bit mono WAV file.
#include <CLI/CLI.hpp>

#include "tool_command_line.h"
#include <cstdio>

#include "host/common/wav_file.h"
#include "render.h"

int main(int argc, char** argv) {
  CLI::App app{"Render a four-channel module through the magazine's player to a WAV file"};
  std::string module, output;
  modrender::RenderRequest request;
  unsigned rate_hz = 16000;
  app.add_option("module", module, "module file (read from offset 0)")->required()->check(CLI::ExistingFile);
  app.add_option("-o,--output", output, "WAV file to write")->required();
  // The step table holds 16-bit steps only above 14,124 samples a second.
  app.add_option("--rate", rate_hz, "mixing rate in samples per second")->check(CLI::Range(14125u, 48000u));
  // From one sample at the lowest rate to an hour.
  auto* seconds = app.add_option("--seconds", request.seconds, "seconds to render, 0.0001 to 3600 (default 30)")
                      ->check(CLI::Range(0.0001, 3600.0));
  app.add_flag("--until-end", request.until_end,
               "render until the song ends or comes back to a row already played")
      ->excludes(seconds);
  KIRNA_TOOL_PARSE(app, argc, argv);

  request.module = module;
  request.rate_hz = uint16_t(rate_hz);
  // The file is opened once the module has loaded (a module that does not load leaves no
  // file), and written tick by tick.
  host::WavRecorder wav;
  bool opened = false;
  std::string error;
  auto open = [&] { return opened || (opened = wav.Open(output, &error)); };
  const modrender::RenderResult result = modrender::Render(request, [&](const uint8_t* samples, size_t count) {
    return open() && wav.Write(samples, count, request.rate_hz);
  });
  if (!result.loaded) {
    std::fprintf(stderr, "kirna-modrender: %s: %s\n", module.c_str(), result.error.c_str());
    return 2;
  }
  if (!open()) {
    std::fprintf(stderr, "kirna-modrender: %s\n", error.c_str());
    return 1;
  }
  static const uint8_t kNone = 0;
  if (result.samples == 0) wav.Write(&kNone, 0, request.rate_hz);  // the header still says the rate
  if (!wav.Close()) {
    std::fprintf(stderr, "kirna-modrender: %s\n", wav.error().c_str());
    return 74;
  }
  std::printf("%llu samples\n", static_cast<unsigned long long>(wav.samples()));
  return 0;
}
