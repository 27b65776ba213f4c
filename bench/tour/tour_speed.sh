#!/usr/bin/env bash
# How much faster than real time the headless host reads the whole magazine with sound:
# the tour's virtual length (the recorded sound's length) over the median wall time of
# RUNS runs (and the CPU time's), and with CALLGRIND=1 the instructions of one run. The
# tour takes its shots unless TOUR_SHOTS=0 (then it measures the reading alone).
#
# usage: tour_speed.sh KIRNA RESOURCE_FILE [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kirna=$(realpath "$1")
card=$(realpath "$2")
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
walls=() cpus=()
for ((i = 0; i < runs; ++i)); do
  read -r wall cpu < <("$here/run_tour.sh" "$kirna" "$card" "$work/run" | awk '{print $2, $5}')
  walls+=("$wall") cpus+=("$cpu")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
virtual=$(soxi -D "$work/run/tour.wav")
awk -v v="$virtual" -v w="$(median "${walls[@]}")" -v c="$(median "${cpus[@]}")" -v all="${walls[*]}" \
  'BEGIN { printf "tour: %.1f s virtual; median of %s s wall: %.3f s = %.0fx real time; median CPU %.3f s = %.0fx\n", v, all, w, v / w, c, v / c }'
# CALLGRIND=1: the instructions of one run, which the machine's load does not change.
if [ "${CALLGRIND:-0}" = 1 ]; then
  ln -sf "$card" "$work/run/KIRNA.EXE"
  (cd "$work/run" && valgrind --tool=callgrind --callgrind-out-file=cg.out "$kirna" --headless --script tour.script \
    --out . --wav tour.wav >/dev/null 2>cg.log || true)
  awk '/^summary:/ { printf "tour: %.4g instructions (callgrind)\n", $2 }' "$work/run/cg.out"
fi
