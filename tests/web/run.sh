#!/bin/sh
# One browser test case (node web_tests.mjs CASE), or "setup": puppeteer-core from npm
# (npm ci, no browser download). Exits 77, ctest's "skipped", with the reason where this
# machine cannot run them: no web build, no node, npm or chromium.
set -eu
skip() {
  echo "skipped: $*"
  exit 77
}
command -v node >/dev/null || skip "node is not installed"
[ -f "$KIRNA_WEB_SITE/kirna.wasm" ] ||
  skip "no web build in $KIRNA_WEB_SITE (scripts/test.sh builds one where emcc is installed; or scripts/web.sh --build-only)"
command -v chromium >/dev/null || command -v chromium-browser >/dev/null || skip "chromium is not installed"
if [ "$1" = setup ]; then
  command -v npm >/dev/null || skip "npm is not installed"
  PUPPETEER_SKIP_DOWNLOAD=1 exec npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
fi
[ -d node_modules/puppeteer-core ] || skip "puppeteer-core is not installed here (the web_npm_ci test installs it)"
exec node web_tests.mjs "$1"
