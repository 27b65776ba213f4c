#!/usr/bin/env bash
# Checks that two builds read the magazine identically: the whole tour of each resource
# file under both binaries, every shot (txt, json, png) and the WAV compared byte for byte.
#
# usage: compare_tours.sh KIRNA_BEFORE KIRNA_AFTER RESOURCE_FILE...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
before=$1 after=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for card in "$@"; do
  name=$(basename "$(dirname "$(realpath "$card")")")
  "$here/run_tour.sh" "$before" "$card" "$work/$name.before" >/dev/null
  "$here/run_tour.sh" "$after" "$card" "$work/$name.after" >/dev/null
  files=$(ls "$work/$name.before" | wc -l)
  if diff -r -q "$work/$name.before" "$work/$name.after"; then
    echo "$card: $files files identical"
  else
    echo "$card: the tours differ"
    failed=1
  fi
done
exit $failed
