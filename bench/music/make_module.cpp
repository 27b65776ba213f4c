// Writes the benchmarks' synthetic module to a file, for kirna-modrender and callgrind.
#include <cstdio>
#include <fstream>

#include "bench_module.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kirna-bench-module OUT.mod\n");
    return 1;
  }
  const std::vector<uint8_t> bytes = kirna::bench::BenchModule().Build();
  std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return 0;
}
