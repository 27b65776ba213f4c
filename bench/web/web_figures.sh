#!/usr/bin/env bash
# The page's figures in headless chromium: download size (kirna.wasm + kirna.js, gzip -9),
# navigation to the first frame, CPU of the renderer while the main menu waits, frames shown
# per second while an article scrolls, audio under-runs in 2 minutes of music.
# Usage: bench/web/web_figures.sh [SITE]   (SITE: build-web/site; scripts/web.sh --build-only)
# Uses the browser tests' driver in build/tests/web (installing puppeteer-core there).
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(realpath "${1:-build-web/site}")
driver_dir=build/tests/web
if [ ! -d "$driver_dir/node_modules/puppeteer-core" ]; then
  (cd "$driver_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
wasm=$(gzip -9c "$site/kirna.wasm" | wc -c)
js=$(gzip -9c "$site/kirna.js" | wc -c)
echo "download: kirna.wasm $(stat -c %s "$site/kirna.wasm") bytes ($wasm gzip -9), kirna.js $(stat -c %s "$site/kirna.js") bytes ($js gzip -9); together $((wasm + js)) bytes gzipped; KIRNA.EXE $(stat -c %s "$site/KIRNA.EXE") bytes"
KIRNA_WEB_DRIVER="$PWD/$driver_dir/driver.mjs" node bench/web/web_figures.mjs "$site" "${KIRNA_WEB_MUSIC_S:-120}"
