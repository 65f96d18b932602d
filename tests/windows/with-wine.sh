#!/usr/bin/env bash
# Runs a command (ctest, say) with a Wine prefix of its own and a virtual
# display for the Windows programs it starts, and takes both down afterwards.
#   tests/windows/with-wine.sh ctest --test-dir build-windows-test
# Inside, WINEPREFIX and DISPLAY are set; Wine's windows are unmanaged, so a
# closing window costs no wait.
set -euo pipefail

# Wine's code page and the names it gives Unix files follow the locale: the
# tests run in C.UTF-8 (code page 1252, file names in UTF-8) whatever the
# caller's, and those that need Japanese name ja_JP.UTF-8 themselves.
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

state=$(mktemp -d)
export WINEPREFIX=$state/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$state"
}
trap cleanup EXIT

. "$(dirname "$0")/../xvfb.sh"
start_xvfb "$state" 1280x800 || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
unset WAYLAND_DISPLAY

# A long-lived server for the whole run, so each program starts quickly. The
# prefix's own background processes start here too, with no output of the
# command's in their hands: a test runner reading a program's output would
# otherwise wait for them to end.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# Japanese glyphs for Wine's dialog font, so that screenshots can be read.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma /t REG_MULTI_SZ \
  /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f </dev/null >/dev/null 2>&1
"$@"
