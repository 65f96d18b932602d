#!/usr/bin/env bash
# Starts pelmora.exe under Wine with --help and with --version, as from a
# command prompt or a shortcut: each answers in a message box titled ペルモラ,
# shows no quiz and ends with status 0 once the box is closed. Runs inside
# tests/windows/with-wine.sh and works the box through the test driver.
#   command_line_test.sh PELMORA.EXE DRIVER.EXE VERSION
set -euo pipefail
program=$1 driver=$2 version=$3
. "$(dirname "$0")/lib.sh"

# A folder without a sentence file: a start that went on to the quiz would
# show the error notice instead and end with status 1.
mkdir "$work/bare"
cp "$program" "$work/bare/pelmora.exe"
exe="Z:$(realpath "$work/bare/pelmora.exe" | tr / '\\')"

answers() {  # option, text the box begins with
  local status=0 player
  wine "$exe" "$1" >>"$work/wine.log" 2>&1 &
  player=$!
  wine "$driver" program "$exe" window ペルモラ text-has 0xFFFF "$2" icon information click 1 >"$work/driver.log" 2>&1 ||
    { kill "$player" 2>/dev/null; fail "pelmora.exe $1: $(cat "$work/driver.log")"; }
  timeout 20 tail --pid="$player" -f /dev/null || fail "pelmora.exe $1 did not end"
  wait "$player" || status=$?
  [ "$status" = 0 ] || fail "pelmora.exe $1: exit status $status"
}
answers --help 'Usage: pelmora [--help | --version]'
answers --version "pelmora (ペルモラ) $version"
echo "ok: --help and --version answer in a message box"
