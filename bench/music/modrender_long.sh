#!/usr/bin/env bash
# What kirna-modrender costs on a long render: SECONDS seconds of MODULE at 48,000 a
# second, the median of RUNS runs' user and system time and the peak resident memory.
#
# usage: modrender_long.sh KIRNA_MODRENDER MODULE [SECONDS] [RUNS]
set -euo pipefail
modrender=$1 module=$2 seconds=${3:-3600} runs=${4:-3}
out=$(mktemp)
trap 'rm -f "$out" "$out.time"' EXIT
for ((i = 0; i < runs; ++i)); do
  /usr/bin/time -f "%U %S %M" -o "$out.time" "$modrender" --rate 48000 --seconds "$seconds" -o "$out" "$module" >/dev/null
  cat "$out.time"
done | sort -g | awk -v s="$seconds" '{u[NR] = $1; y[NR] = $2; m[NR] = $3} END {
  k = int((NR + 1) / 2)
  printf "modrender: %d s of song: %.2f s user, %.2f s system, %d MB resident at most\n", s, u[k], y[k], m[k] / 1024 }'
