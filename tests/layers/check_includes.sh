#!/bin/sh
# Fails when a source folder includes a header from a layer above it, or when a magazine
# folder reaches the machine through any platform header but its one door,
# platform/services.h. The layers, lowest first:
# platform <- music <- resources <- textui <- picture <- flow <- host.
# Usage: check_includes.sh SRC_DIR
src=${1:?usage: check_includes.sh SRC_DIR}
layers="platform music resources textui picture flow host"

rank() {
  i=0
  for layer in $layers; do
    [ "$layer" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}

status=0
hits=$(mktemp)
for layer in $layers; do
  own=$(rank "$layer")
  [ -d "$src/$layer" ] || continue
  # Every quoted include that names a src folder: "folder/file.h".
  grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$src/$layer" |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"/:/; s#/$##' > "$hits"
  case $layer in
    platform | host) ;;
    *)
      grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"platform/' "$src/$layer" |
        grep -v '"platform/services.h"' | while IFS= read -r line; do
        echo "${line%%:#*}: $layer/ reaches the machine past platform/services.h"
      done | grep . && status=1
      ;;
  esac
  while IFS= read -r hit; do
    folder=${hit##*:}
    where=${hit%:*}
    target=$(rank "$folder")
    if [ "$target" -gt "$own" ]; then
      echo "$where: $layer/ includes $folder/, a layer above it"
      status=1
    fi
  done < "$hits"
done
rm -f "$hits"
exit $status
