#!/usr/bin/env bash
# Music for SECONDS seconds in the main menu, two other cores busy: the under-runs.
set -euo pipefail
kirna=${1:?usage: audio_underruns.sh KIRNA [SECONDS]}
seconds=${2:-600}
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  kirna=$1; seconds=$2
  yes >/dev/null & b1=$!; yes >/dev/null & b2=$!
  SDL_AUDIODRIVER=dummy "$kirna" --stats 2>stats.txt & pid=$!
  sleep 2.5; xdotool key Return; sleep 2.5; xdotool key Return; sleep 3; xdotool key Escape
  sleep "$seconds"
  kill -TERM $pid; wait $pid || true
  kill $b1 $b2
  grep "under-runs" stats.txt
' _ "$kirna" "$seconds"
