#!/usr/bin/env bash
# The mixer's instructions per output sample: callgrind counts what GetSamples runs (the
# mix of the four channels and the sequencer's ticks) while kirna-modrender renders each
# module for SECONDS seconds at RATE; the figure is the total over all the modules
# divided by the samples made.
#
# usage: mixer_instructions.sh KIRNA_MODRENDER SECONDS RATE MODULE...
set -euo pipefail
modrender=$1 seconds=$2 rate=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total_ir=0 total_samples=0
for module in "$@"; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" --toggle-collect='kirna::GetSamples*' \
    "$modrender" --rate "$rate" --seconds "$seconds" -o "$work/out.wav" "$module" >/dev/null 2>"$work/log"
  ir=$(awk '/^summary:/ {print $2}' "$work/cg.out")
  samples=$(( $(stat -c %s "$work/out.wav") - 44 ))
  printf '%s: %.2f instructions per sample\n' "$(basename "$module")" "$(awk -v i="$ir" -v s="$samples" 'BEGIN { print i / s }')"
  total_ir=$((total_ir + ir)) total_samples=$((total_samples + samples))
done
awk -v i="$total_ir" -v s="$total_samples" 'BEGIN { printf "mixer: %.2f instructions per output sample over %d samples\n", i / s, s }'
