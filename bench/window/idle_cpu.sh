#!/usr/bin/env bash
# Share of one core that the window host uses while the main menu waits.
set -euo pipefail
kirna=${1:?usage: idle_cpu.sh KIRNA [SECONDS]}
seconds=${2:-10}
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  kirna=$1; seconds=$2
  "$kirna" nosb 2>/dev/null & pid=$!
  sleep 2.5; xdotool key Return; sleep 2.5; xdotool key Return; sleep 3; xdotool key Escape; sleep 3
  t0=$(awk "{print \$14+\$15}" /proc/$pid/stat)
  sleep "$seconds"
  t1=$(awk "{print \$14+\$15}" /proc/$pid/stat)
  kill -TERM $pid; wait $pid || true
  hz=$(getconf CLK_TCK)
  awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
    "BEGIN { printf \"main menu waiting: %.2f %% of one core over %d s\\n\", d * 100 / hz / s, s }"
' _ "$kirna" "$seconds"
