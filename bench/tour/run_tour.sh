#!/usr/bin/env bash
# Runs the whole-magazine tour (tour_script.sh) headless with sound, writing every shot
# and the card's output (tour.wav) into OUT_DIR. Prints the wall and CPU time of the run.
# With TOUR_SHOTS=0 the tour takes no shots (what the reading costs, without PNG encoding).
#
# usage: run_tour.sh KIRNA RESOURCE_FILE OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kirna=$(realpath "$1")
card=$(realpath "$2")
out=$3
mkdir -p "$out"
ln -sf "$card" "$out/KIRNA.EXE"
if [ "${TOUR_SHOTS:-1}" = 0 ]; then
  "$here/tour_script.sh" | grep -v '^shot' >"$out/tour.script"
else
  "$here/tour_script.sh" >"$out/tour.script"
fi
cd "$out"
status=0
TIMEFORMAT='%R %U %S'
times=$({ time "$kirna" --headless --script tour.script --out . --wav tour.wav 2>/dev/null || status=$?; } 2>&1)
rm -f KIRNA.EXE
read -r wall user sys <<<"$times"
echo "tour: $wall s wall, $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') s CPU, exit status $status"
