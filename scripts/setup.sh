#!/usr/bin/env bash
# Installs what the build needs (Debian 12), configures and builds.
# Usage: scripts/setup.sh [--reader] [BUILD_DIR] [extra cmake options...]
#   --reader  only what building and reading the magazine needs, and only kirna, the
#             tools that make the demo issue, and the demo issue (scripts/run.sh);
#             without it: everything, with the tests and benchmarks (scripts/test.sh).
# Each long step is announced in one line on standard error; a build with nothing to do
# says nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

reader=0
if [ "${1:-}" = "--reader" ]; then
  reader=1
  shift
fi

reader_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libasound2-dev libpng-dev libcli11-dev nlohmann-json3-dev libutfcpp-dev
)
test_packages=(
  git zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxmp-dev libopenmpt-dev openmpt123 sox
  console-data xfonts-terminus xfonts-base
  clang libclang-rt-14-dev
  xvfb xdotool x11-xkb-utils tmux valgrind
  desktop-file-utils appstream man-db groff dpkg-dev file
  emscripten binaryen chromium python3
)
packages=("${reader_packages[@]}")
if ((reader == 0)); then
  packages+=("${test_packages[@]}")
  # npm installs the browser tests' driver; a node of its own may bring its own npm.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing ${#missing[@]} packages: ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir="${1:-build}"
shift || true
# Configured once; after that ninja runs CMake again by itself when a CMakeLists changes.
# Extra options, or a build folder that has just gained the test packages, configure anew.
if [ ! -f "$build_dir/build.ninja" ] || (($#)) || { ((reader == 0)) && ! grep -q "^GTest_DIR:PATH=/" "$build_dir/CMakeCache.txt"; }; then
  echo "configuring $build_dir" >&2
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
if ((reader)); then
  # Only the programs a reader needs. ninja's lines go to a log, shown when the build fails.
  log="$build_dir/reader-build.log"
  announced=0
  set +e
  cmake --build "$build_dir" -j"$(nproc)" --target kirna kirna_resource_file 2>&1 | while IFS= read -r line; do
    case $line in
      *"Re-checking globbed directories"* | "ninja: no work to do." | "ninja: Entering directory"*) continue ;;
    esac
    if ((announced == 0)); then
      echo "building kirna and the demo issue (about a minute)" >&2
      announced=1
      : >"$log"
    fi
    printf '%s\n' "$line" >>"$log"
  done
  status=${PIPESTATUS[0]}
  set -e
  if ((status != 0)); then
    echo "the build failed; its output ($log):" >&2
    cat "$log" >&2
  fi
  exit "$status"
fi
echo "building everything" >&2
cmake --build "$build_dir" -j"$(nproc)"
