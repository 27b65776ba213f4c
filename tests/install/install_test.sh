#!/bin/sh
# install_test.sh prefix|deb BUILD_DIR OTHER_ISSUE
#   prefix: cmake --install into a scratch prefix; deb: cpack -G DEB, then dpkg -x into a
#   scratch root. Either way every file is where it belongs, the man pages, the desktop
#   entry and the metainfo validate, and the installed kirna, run headless from an empty
#   folder, opens the installed demo issue, and with a PATH the other issue.
set -eu
kind=$1 build=$2 other=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $kind in
  prefix)
    root=$scratch/prefix
    cmake --install "$build" --prefix "$root" >/dev/null
    ;;
  deb)
    cpack -G DEB -B "$scratch/pkg" --config "$build/CPackConfig.cmake" >/dev/null
    deb=$(ls "$scratch"/pkg/kirna_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2 libpng16 libstdc++6 libc6; do
      case $depends in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
    done
    dpkg -x "$deb" "$scratch/root"
    root=$scratch/root/usr
    ;;
  *) fail "usage: install_test.sh prefix|deb BUILD_DIR OTHER_ISSUE" ;;
esac

programs="kirna kirna-pack kirna-unpack kirna-compose kirna-markup kirna-screen kirna-picgen kirna-modrender"
for p in $programs; do
  [ -x "$root/bin/$p" ] || fail "no bin/$p"
  page=$root/share/man/man1/$p.1
  [ -f "$page" ] || fail "no man page $p.1"
  # man reports groff's warnings (unknown macros, bad escapes) on standard error.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$p.1: $warnings"
done
cmp -s "$root/share/kirna/KIRNA.EXE" "$build/KIRNA.EXE" || fail "share/kirna/KIRNA.EXE is not the demo issue"
for size in 48 128 256; do
  icon=$root/share/icons/hicolor/${size}x$size/apps/kirna.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  # The PNG header's width and height.
  dims=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
  [ "$dims" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "icon ${size}x$size is $dims"
done
desktop-file-validate "$root/share/applications/kirna.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/net.kirna.kirna.metainfo.xml" >"$scratch/as.txt" 2>&1 ||
  { cat "$scratch/as.txt" >&2; fail "metainfo"; }

# From an empty folder elsewhere: the installed issue, then another one by PATH.
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
printf 'wait 4000\nshot intro\n' >tour.txt
status=0
"$root/bin/kirna" --headless --script tour.txt --out . nosb 2>err.txt || status=$?
[ "$status" = 124 ] || fail "installed issue: exit $status: $(cat err.txt)"
[ "$(cat intro.txt)" = "graphics 640x480" ] || fail "installed issue: no intro picture"
mv intro.png installed.png
cp "$other" other-issue.bin
status=0
"$root/bin/kirna" --headless --script tour.txt --out . other-issue.bin nosb 2>err.txt || status=$?
[ "$status" = 124 ] || fail "other issue: exit $status: $(cat err.txt)"
[ "$(cat intro.txt)" = "graphics 640x480" ] || fail "other issue: no intro picture"
cmp -s intro.png installed.png && fail "kirna other-issue.bin showed the installed issue's picture"
echo "ok: $kind"
