#!/bin/sh
# Builds the module fuzzer with clang and runs it.
#   fuzz/run.sh [seconds]   fuzzes for a bounded time (default 60 s). Crashing inputs
#                           land in fuzz/crashes/; copy each into tests/music/corpus/ as
#                           a regression case once fixed.
#   fuzz/run.sh --replay    plays every module of tests/music/corpus/ once through the
#                           harness (sanitizers on) and fails on the first that fails.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKIRNA_FUZZ=ON -DKIRNA_SDL=OFF \
  -DKIRNA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kirna_module_fuzz
if [ "${1:-}" = "--replay" ]; then
  # From the top of the tree, with the corpus named relative to it, as a person would.
  cd "$root"
  exec "$build/bin/kirna_module_fuzz" -runs=0 tests/music/corpus
fi
seconds=${1:-60}
work="$build/fuzz-corpus"
mkdir -p "$work" "$here/crashes"
# Seeds: the regression corpus (hostile modules and earlier crashes).
cp "$root"/tests/music/corpus/*.mod "$work"/ 2>/dev/null || true
# and the demo issue's songs, when a build has made them: real modules reach deeper.
cp "$root"/build/demo/songs/*.mod "$work"/ 2>/dev/null || true
"$build/bin/kirna_module_fuzz" -max_total_time="$seconds" -max_len=140000 -timeout=10 \
  -artifact_prefix="$here/crashes/" "$work"
