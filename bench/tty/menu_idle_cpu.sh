#!/bin/sh
# CPU the terminal host uses while the main menu waits for a key: `kirna --tty nosb` runs
# in a detached tmux session, is walked past the intro to the main menu, and its user and
# system time (the counters getrusage reports, read from /proc/PID/stat) are sampled over
# SECONDS seconds. Target: under 2% of one core.
#
# usage: menu_idle_cpu.sh KIRNA_BINARY RESOURCE_FILE [SECONDS]
set -eu
kirna=$(realpath "$1")
card=$(realpath "$2")
seconds=${3:-10}
dir=$(mktemp -d)
socket="kirna-bench-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
cp "$card" "$dir/KIRNA.EXE"
tmux_ new-session -d -x 80 -y 25 -c "$dir" "$kirna --tty nosb"
pane_pid=$(tmux_ display -p '#{pane_pid}')
# The two intro pictures wait for a key each, the intro article leaves on Esc.
sleep 3; tmux_ send-keys Enter
sleep 3; tmux_ send-keys Enter
sleep 5; tmux_ send-keys Escape
sleep 4
ticks() { awk '{print $14 + $15}' "/proc/$pane_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
tmux_ capture-pane -p | head -3
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "main menu waiting: %.2f s of CPU in %d s = %.2f%% of one core\n", t / hz, s, 100 * t / hz / s }'
