#!/usr/bin/env bash
# What the window costs a reader, under Xvfb with Mesa's software GL: the time from exec
# to the first presented frame (the host's --stats line), the resident memory on the main
# menu, and the share of one core while the main menu waits and while an article scrolls
# (Down, then Up, held). Extra arguments go to kirna (`--renderer gl`). Without sound
# (`nosb`) unless MUSIC=1, which plays through SDL's dummy audio driver.
#
# usage: window_figures.sh KIRNA [SECONDS] [KIRNA OPTIONS...]
# Run it from the folder that holds KIRNA.EXE (the build folder).
set -euo pipefail
kirna=${1:?usage: window_figures.sh KIRNA [SECONDS] [OPTIONS...]}
seconds=${2:-10}
shift 2 || shift $#
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  kirna=$1; seconds=$2; shift 2
  stats=$(mktemp)
  if [ "${MUSIC:-0}" = 1 ]; then
    SDL_AUDIODRIVER=dummy "$kirna" --stats "$@" 2>"$stats" & pid=$!
  else
    "$kirna" --stats nosb "$@" 2>"$stats" & pid=$!
  fi
  hz=$(getconf CLK_TCK)
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  share() { awk -v d="$1" -v hz="$hz" -v s="$seconds" "BEGIN { printf \"%.2f\", d * 100 / hz / s }"; }
  sleep 2.5; xdotool key Return; sleep 2.5; xdotool key Return; sleep 3; xdotool key Escape; sleep 3
  rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
  t0=$(ticks); sleep "$seconds"; t1=$(ticks)
  xdotool key Return; sleep 1.5; xdotool key Return; sleep 2
  t2=$(ticks)
  half=$(awk -v s="$seconds" "BEGIN { print s / 2 }")
  xdotool keydown Down; sleep "$half"; xdotool keyup Down; xdotool keydown Up; sleep "$half"; xdotool keyup Up
  t3=$(ticks)
  kill -TERM $pid; wait $pid || true
  first=$(sed -n "s/.*first frame \([0-9.]*\) ms.*/\1/p" "$stats")
  rm -f "$stats"
  echo "window: first frame ${first} ms after exec; resident ${rss} kB on the main menu;" \
    "main menu waiting $(share $((t1 - t0))) % of one core; article scrolling $(share $((t3 - t2))) % (over ${seconds} s each)"
' _ "$kirna" "$seconds" "$@"
