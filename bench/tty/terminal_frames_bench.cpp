// What the terminal host writes: bytes per frame while an article scrolls and while a
// menu waits (target: none at all while nothing changes), and what painting a frame costs.
// The run is the magazine under a script, as the headless host runs it, with the terminal
// host's composer and painter at every retrace.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/headless/headless_host.h"
#include "host/run_program.h"
#include "host/tty/screen_composer.h"
#include "host/tty/screen_painter.h"
#include "platform/pc.h"
#include "support/resource_fixture.h"

namespace {

// The walk: past the intro to the main menu, which waits [23 s, 33 s); then section 1,
// its first article, and Down held from 44 s, the article scrolling [44.5 s, 47 s).
constexpr const char* kScript = R"(
wait 4000
key Enter
wait 5000
key Enter
wait 8000
key Esc
wait 16000
key Enter
wait 5000
key Enter
wait 6000
press Down
wait 8000
release Down
wait 1000
)";
constexpr uint64_t kMenuFrom_us = 23'000'000, kMenuTo_us = 33'000'000;
constexpr uint64_t kScrollFrom_us = 44'500'000, kScrollTo_us = 47'000'000;

struct Phase {
  uint64_t frames = 0;
  uint64_t painted = 0;
  uint64_t bytes = 0;
};

class CountingHost : public host::HeadlessHost {
 public:
  explicit CountingHost(host::Script script)
      : HeadlessHost(std::move(script), "."), painter_(host::ColourDepth::kDirect), grid_(80, 25) {}

  void OnVerticalRetrace(platform::Pc& pc) override {
    size_t bytes = 0;
    if (composer_.Changed(pc, grid_)) {
      composer_.Compose(pc, &grid_);
      bytes = painter_.Paint(grid_).size();
    }
    const uint64_t t = pc.now_us();
    Phase* phase = t >= kMenuFrom_us && t < kMenuTo_us       ? &menu
                   : t >= kScrollFrom_us && t < kScrollTo_us ? &scroll
                                                              : nullptr;
    if (!phase) return;
    ++phase->frames;
    phase->bytes += bytes;
    if (bytes) ++phase->painted;
  }

  Phase menu, scroll;

 private:
  host::ScreenPainter painter_;
  host::ScreenComposer composer_;
  host::CellGrid grid_;
};

void BM_BytesPerFrame(benchmark::State& state) {
  testing_support::TempDirectory dir;
  std::filesystem::copy_file(KIRNA_CARD, dir.path() / "KIRNA.EXE");
  host::Script script;
  std::string error;
  if (!host::ParseScript(kScript, "walk", &script, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Phase menu, scroll;
  for (auto _ : state) {
    CountingHost counting(script);
    host::Options options;
    options.command_tail = "nosb";
    host::RunProgram(counting, options, false);
    menu = counting.menu;
    scroll = counting.scroll;
  }
  auto per_frame = [](const Phase& p) { return p.frames ? double(p.bytes) / double(p.frames) : 0.0; };
  state.counters["menu_frames"] = double(menu.frames);
  state.counters["menu_bytes"] = double(menu.bytes);
  state.counters["menu_bytes_per_frame"] = per_frame(menu);
  state.counters["scroll_frames"] = double(scroll.frames);
  state.counters["scroll_frames_painted"] = double(scroll.painted);
  state.counters["scroll_bytes_per_frame"] = per_frame(scroll);
  state.counters["scroll_bytes_per_painted_frame"] = scroll.painted ? double(scroll.bytes) / double(scroll.painted) : 0;
}
BENCHMARK(BM_BytesPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of a scrolling article: every row moved up by one, composed and painted.
void BM_PaintScrolledFrame(benchmark::State& state) {
  const host::ColourDepth depth = state.range(0) ? host::ColourDepth::kDirect : host::ColourDepth::k256;
  host::ScreenPainter painter(depth);
  host::CellGrid a(80, 25), b(80, 25);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const char ch = char('!' + (r * 7 + c) % 90), next = char('!' + ((r + 1) * 7 + c) % 90);
      a.at(c, r).SetGlyph(std::string_view(&ch, 1));
      b.at(c, r).SetGlyph(std::string_view(&next, 1));
      a.at(c, r).fg_rgb = b.at(c, r).fg_rgb = (r % 8) ? 0xAAAAAA : 0xFFFF55;
    }
  size_t bytes = 0;
  bool flip = false;
  painter.Paint(a);
  for (auto _ : state) {
    flip = !flip;
    bytes += painter.Paint(flip ? b : a).size();
  }
  state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}
BENCHMARK(BM_PaintScrolledFrame)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
