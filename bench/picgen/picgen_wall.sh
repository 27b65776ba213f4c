#!/usr/bin/env bash
# The content step as the build runs it: kirna-picgen painting every picture, the median
# wall and user time of RUNS runs, and the slowest picture of the last run.
#
# usage: picgen_wall.sh KIRNA_PICGEN [RUNS]
set -euo pipefail
picgen=$1 runs=${2:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < runs; ++i)); do
  /usr/bin/time -f "%e %U" -o "$out/time" "$picgen" --out "$out" --timings >"$out/timings"
  cat "$out/time"
done | sort -g | awk '{w[NR] = $1; u[NR] = $2} END { k = int((NR + 1) / 2); printf "picgen: %.2f s wall, %.2f s user (median of %d)\n", w[k], u[k], NR }'
sort -k2 -g "$out/timings" | tail -1 | awk '{ printf "picgen: slowest picture %s, %s s\n", $1, $2 }'
