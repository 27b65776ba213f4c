#!/usr/bin/env bash
# Builds the magazine (installing what it needs) and starts it: in a window where there
# is a display, else in this terminal. Arguments go to kirna (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >&2
cd build
exec bin/kirna "$@"
