// How long the adapter takes to make one frame, and what a poll of the machine costs.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/pc.h"
#include "platform/vga.h"

namespace {

// Measures the cost of drawing a text frame, drawing a graphics frame, taking the adapter's
// fingerprint and making one pass of BIOS and mouse calls. Each benchmark builds its own host and
// Pc and, where video memory matters, fills it before the timed loop, so set-up stays out of the
// result. The drawing loops reuse one Frame, and DoNotOptimize keeps the compiler from dropping
// work whose result nobody reads.
class QuietHost : public platform::Host {};

// Fills the 32 KiB at B800h with character and attribute pairs. Characters run from 20h to 7Eh and
// attributes from 1 to 15, so no cell is black on black: cell 95 gets character 20h again, with
// attribute 6.
void FillText(platform::Pc& pc) {
  uint8_t* text = pc.At(0xB800, 0);
  for (int i = 0; i < 0x8000; i += 2) {
    text[i] = uint8_t(0x20 + (i / 2) % 95);
    text[i + 1] = uint8_t(1 + (i / 2) % 15);
  }
}

void BM_RenderTextMode(benchmark::State& state) {
  QuietHost host;
  platform::Pc pc(platform::PcConfig{}, &host);
  FillText(pc);
  platform::Frame frame;
  for (auto _ : state) {
    pc.vga().Render(&frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_RenderTextMode)->Unit(benchmark::kMicrosecond);

void BM_RenderGraphicsMode(benchmark::State& state) {
  QuietHost host;
  platform::Pc pc(platform::PcConfig{}, &host);
  platform::Regs r;
  // VESA function 4F02h sets the mode in BX; 0101h is 640x480 in 256 colours.
  r.ax = 0x4F02;
  r.bx = 0x0101;
  pc.Int(0x10, r);
  // As 7 is odd, each run of 256 bytes holds every colour index once.
  for (int i = 0; i < 0x10000; ++i) pc.At(0xA000, 0)[i] = uint8_t(i * 7);
  platform::Frame frame;
  for (auto _ : state) {
    pc.vga().Render(&frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_RenderGraphicsMode)->Unit(benchmark::kMicrosecond);

void BM_Fingerprint(benchmark::State& state) {
  QuietHost host;
  platform::Pc pc(platform::PcConfig{}, &host);
  FillText(pc);
  for (auto _ : state) benchmark::DoNotOptimize(pc.vga().Fingerprint());
}
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMicrosecond);

// One pass of the menu's polling loop: a 1 us wait, the mouse counters, the key peek.
void BM_MenuPollPass(benchmark::State& state) {
  QuietHost host;
  platform::Pc pc(platform::PcConfig{}, &host);
  for (auto _ : state) {
    platform::Regs wait;
    wait.ax = 0x8600;
    wait.dx = 1;
    pc.Int(0x15, wait);
    platform::Regs motion;
    motion.ax = 0x000B;
    pc.Int(0x33, motion);
    platform::Regs peek;
    peek.ax = 0x0100;
    pc.Int(0x16, peek);
  }
  // kAvgIterations divides the machine's clock by the number of passes, giving virtual time per
  // pass beside the measured real time.
  state.counters["virtual_us_per_pass"] =
      benchmark::Counter(double(pc.now_us()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuPollPass);

}  // namespace
