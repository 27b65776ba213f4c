#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
# With --sanitize the unit tests run in a second build under AddressSanitizer and
# UndefinedBehaviorSanitizer (not the browser tests).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  scripts/setup.sh build-sanitize -DKIRNA_SANITIZE=ON -DKIRNA_BENCH=OFF
  cd build-sanitize
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../tests/lsan_suppressions.txt:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)" -LE slow
else
  scripts/setup.sh build
  # The page for the browser tests (label web); they skip, saying why, where it cannot be built.
  if command -v emcc >/dev/null; then scripts/web.sh --build-only; fi
  cd build
  ctest --output-on-failure -j"$(nproc)"
fi
