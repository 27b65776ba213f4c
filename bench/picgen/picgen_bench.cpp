// How long each picture takes to paint, quantise and encode; the build runs them all.
#include <benchmark/benchmark.h>

#include "pictures/pictures.h"
#include "png_writer.h"

namespace {

void BM_Picture(benchmark::State& state) {
  const picgen::PictureSpec& spec = picgen::all_pictures()[size_t(state.range(0))];
  state.SetLabel(std::string(spec.id));
  for (auto _ : state) benchmark::DoNotOptimize(picgen::encode_png(picgen::render_picture(spec)));
}
BENCHMARK(BM_Picture)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
