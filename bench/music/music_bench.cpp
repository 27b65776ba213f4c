// Mixer and sequencer throughput in output samples per second of CPU, beside libxmp
// rendering the same module at the same rate, 8-bit mono, nearest-neighbour.
#include <benchmark/benchmark.h>
#include <xmp.h>

#include <memory>
#include <vector>

#include "bench_module.h"
#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "music_machine.h"

namespace {

// Times two players on the same module: KirnaMixer goes through the program's own loader and mixer
// on a test machine, Libxmp through the library. Loading and start-up come before the timed loop,
// and each iteration then asks for one block. Both report samples as items, so their rates compare
// directly.
constexpr int kRate_hz = 16000;
constexpr int kBlock = 1024;  // what one refill asks for

void KirnaMixer(benchmark::State& state) {
  kirna::testing::MusicMachine machine;
  // LoadModule takes a file name, so the file has to exist first.
  machine.WriteFile("BENCH.MOD", kirna::bench::BenchModule().Build());
  kirna::moduleOffset = 0;
  kirna::LoadModule("BENCH.MOD");
  if (kirna::loadError) {
    state.SkipWithError("the module did not load");
    return;
  }
  kirna::mixRate = kRate_hz;
  kirna::InitPlayer();
  kirna::InitMixer();
  uint8_t out[kBlock];
  for (auto _ : state) {
    kirna::GetSamples(out, kBlock);
    benchmark::DoNotOptimize(out);
  }
  // One byte is one sample in 8-bit mono: 1000 iterations count as 1,024,000 items.
  state.SetItemsProcessed(state.iterations() * kBlock);
  kirna::FreeModule();
}
BENCHMARK(KirnaMixer);

void Libxmp(benchmark::State& state) {
  const std::vector<uint8_t> module = kirna::bench::BenchModule().Build();
  xmp_context ctx = xmp_create_context();
  if (xmp_load_module_from_memory(ctx, module.data(), long(module.size())) != 0) {
    state.SkipWithError("libxmp did not load the module");
    xmp_free_context(ctx);
    return;
  }
  xmp_start_player(ctx, kRate_hz, XMP_FORMAT_8BIT | XMP_FORMAT_MONO);
  // This has to follow xmp_start_player, as libxmp accepts the interpolation setting only while a
  // player is running.
  xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  uint8_t out[kBlock];
  for (auto _ : state) {
    // The final 0 turns loop checking off, so the module repeats for as many blocks as the
    // benchmark asks.
    xmp_play_buffer(ctx, out, kBlock, 0);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  xmp_end_player(ctx);
  xmp_release_module(ctx);
  xmp_free_context(ctx);
}
BENCHMARK(Libxmp);

}  // namespace

BENCHMARK_MAIN();
