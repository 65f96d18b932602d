#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, under the default prefix and a
# prefix of its own, and plays a quiz through the installed bin/pelmora link.
set -euo pipefail
build=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

check_prefix() {  # prefix, cmake --install arguments...
  local prefix=$1 root="$work/root$RANDOM"
  shift
  DESTDIR="$root" cmake --install "$build" "$@" >/dev/null
  local top="$root$prefix"

  local link
  link=$(readlink "$top/bin/pelmora") || fail "$top/bin/pelmora is no link"
  [ "$link" = ../lib/pelmora/pelmora ] || fail "bin/pelmora points to '$link', not relatively into lib/pelmora"
  [ -x "$top/lib/pelmora/pelmora" ] && [ -f "$top/lib/pelmora/default.dat" ] || fail "lib/pelmora is incomplete"
  local desktop=$top/share/applications/invalid.pelmora.pelmora.desktop
  desktop-file-validate "$desktop" || fail "desktop entry invalid"
  grep -qx 'Name=ペルモラ' "$desktop" || fail "desktop entry has another name"
  [ -f "$top/share/icons/hicolor/scalable/apps/pelmora.svg" ] || fail "no icon"

  # Run through the link from elsewhere: the sentences must come from lib/pelmora.
  local out sentences
  out=$(cd "$work" && echo 'あ' | timeout 10 "$top/bin/pelmora") || fail "installed program failed: $out"
  sentences=$(iconv -f CP932 -t UTF-8 "$top/lib/pelmora/default.dat" | tr -d '\r' | sed -n 's/^S[0-9]*=//p')
  grep -qxF -- "$(tail -n 1 <<<"$out")" <<<"$sentences" ||
    fail "the answer box shows no sentence of the installed file: $out"
  echo "ok: installed under $prefix and played"
}

check_prefix /usr/local
check_prefix /opt/pelmora-test --prefix /opt/pelmora-test
