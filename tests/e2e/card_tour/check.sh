#!/bin/sh
# Runs the card tour headless, with sound, and compares the SHA-256 of every shot (txt,
# json, png), of the WAV and of what the program printed with hashes.sha256.
#
# A change that is meant to alter what the test card shows or plays regenerates the list:
#   sh tests/e2e/card_tour/check.sh build/kirna build/testcard/KIRNA.EXE --update
# and the commit says why the output changed.
# Usage: check.sh KIRNA_BINARY TEST_CARD [--update]
set -eu
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
card=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/out"
cp "$card" "$work/run/KIRNA.EXE"
status=0
(cd "$work/run" && "$binary" --headless --script "$here/script.txt" --out "$work/out" \
  --wav "$work/out/card.wav" > "$work/out/printed.txt" 2>&1) || status=$?
echo "$status" > "$work/out/exit_status.txt"
(cd "$work/out" && LC_ALL=C sha256sum $(LC_ALL=C ls)) > "$work/hashes.sha256"
if [ "${3:-}" = "--update" ]; then
  cp "$work/hashes.sha256" "$here/hashes.sha256"
  echo "wrote $here/hashes.sha256"
  exit 0
fi
if ! diff -u "$here/hashes.sha256" "$work/hashes.sha256"; then
  echo "The card tour's output changed (lines with + are this build's)."
  echo "If the change is meant, regenerate the list with --update and say why in the commit."
  exit 1
fi
