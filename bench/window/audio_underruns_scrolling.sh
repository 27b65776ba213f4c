#!/usr/bin/env bash
# Music for about SECONDS seconds while the reader scrolls and changes screens (an article
# opened, scrolled down and up with the keys held, left, the next one opened), two other
# cores busy: prints the host's --stats line with the under-run count. Extra arguments go
# to kirna (`--renderer gl`).
#
# usage: audio_underruns_scrolling.sh KIRNA [SECONDS] [KIRNA OPTIONS...]
set -euo pipefail
kirna=${1:?usage: audio_underruns_scrolling.sh KIRNA [SECONDS] [OPTIONS...]}
seconds=${2:-120}
shift 2 || shift $#
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  kirna=$1; seconds=$2; shift 2
  stats=$(mktemp)
  yes >/dev/null & b1=$!; yes >/dev/null & b2=$!
  SDL_AUDIODRIVER=dummy "$kirna" --stats "$@" 2>"$stats" & pid=$!
  sleep 2.5; xdotool key Return; sleep 2.5; xdotool key Return; sleep 3; xdotool key Escape; sleep 2
  xdotool key Return; sleep 1.5  # the first section
  end=$((SECONDS + seconds))
  while ((SECONDS < end)); do
    for item in 1 2 3 4 5 6 7 8; do
      ((SECONDS < end)) || break
      xdotool key Return; sleep 1.5
      xdotool keydown Down; sleep 4; xdotool keyup Down
      xdotool keydown Up; sleep 2; xdotool keyup Up
      xdotool key Next; sleep 0.5; xdotool key Prior; sleep 0.5
      xdotool key Escape; sleep 1.2; xdotool key Down; sleep 0.3
    done
    for item in 1 2 3 4 5 6 7; do xdotool key Up; sleep 0.1; done
  done
  kill -TERM $pid; wait $pid || true
  kill $b1 $b2
  grep "under-runs" "$stats"
  rm -f "$stats"
' _ "$kirna" "$seconds" "$@"
