#!/usr/bin/env bash
# Builds the magazine (installing what it needs) and starts it: in a window where there
# is a display, else in this terminal. Arguments go to kirna (try --help); it runs in the
# current directory, so a PATH names an issue from here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --reader build
exec "$root/build/bin/kirna" "$@"
