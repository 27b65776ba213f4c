#!/bin/sh
# Builds the module fuzzer with clang and runs it for a bounded time (default 60 s).
# Crashing inputs land in fuzz/crashes/; copy each into tests/music/corpus/ as a
# regression case once fixed.
#   fuzz/run.sh [seconds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
build="$root/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKIRNA_FUZZ=ON -DKIRNA_SDL=OFF \
  -DKIRNA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kirna_module_fuzz
work="$build/fuzz-corpus"
mkdir -p "$work" "$here/crashes"
# Seeds: the regression corpus (hostile modules and earlier crashes).
cp "$root"/tests/music/corpus/*.mod "$work"/ 2>/dev/null || true
# and the demo issue's songs, when a build has made them: real modules reach deeper.
cp "$root"/build/demo/songs/*.mod "$work"/ 2>/dev/null || true
"$build/bin/kirna_module_fuzz" -max_total_time="$seconds" -max_len=140000 -timeout=10 \
  -artifact_prefix="$here/crashes/" "$work"
