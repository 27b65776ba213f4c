#!/usr/bin/env bash
# Builds the magazine for the web browser (installing what it needs) into build-web/site/
# (index.html, kirna.js, kirna.wasm, KIRNA.EXE) and serves it on http://127.0.0.1:8080.
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

# setup.sh installs what the build needs, emscripten and binaryen among it, and the native
# build packs the resource file.
scripts/setup.sh build >&2
# Debian's emcc runs its JavaScript parts with node and Debian's modules (acorn and others).
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DKIRNA_RESOURCE_FILE="$PWD/build/KIRNA.EXE" >/dev/null
cmake --build build-web -j"$(nproc)"
if [ "${1:-}" = "--build-only" ]; then exit 0; fi

echo "KIRNA is at http://127.0.0.1:8080/ (Ctrl+C stops the server)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
