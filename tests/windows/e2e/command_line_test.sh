#!/usr/bin/env bash
# Starts pelmora.exe under Wine with --help (also as /? and -h; in English
# and in Japanese) and with --version, as from a command prompt or a
# shortcut: each answers in a message box titled ペルモラ, shows no quiz and
# ends with status 0 once the box is closed. Then --check, with its report
# sent to a file. Runs inside tests/windows/with-wine.sh and works the box
# through the test driver.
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
# The help in the user's language, and also at Windows' own /? and -h.
for option in --help /? -h; do
  answers "$option" 'Usage: pelmora [--help | --version | --check]'
done
LC_ALL=ja_JP.UTF-8 answers /? '使い方: pelmora [--help | --version | --check]'
answers --version "pelmora (ペルモラ) $version"
echo "ok: --help, /?, -h and --version answer in a message box, the help in the user's language"

# --check with its report sent to a file, as from `pelmora --check > report.txt`.
checked() {  # folder, expected status, text the report holds
  local status=0
  wine "Z:$(realpath "$1/pelmora.exe" | tr / '\\')" --check >"$work/report.txt" 2>>"$work/wine.log" || status=$?
  [ "$status" = "$2" ] || fail "pelmora.exe --check: exit status $status, not $2: $(cat "$work/report.txt")"
  grep -qF "$3" "$work/report.txt" || fail "pelmora.exe --check: no '$3' in: $(cat "$work/report.txt")"
  # Here the console's code page has no Japanese (Wine's under C.UTF-8 is
  # 437): UTF-8, marked as such for Notepad.
  [ "$(head -c 3 "$work/report.txt" | xxd -p)" = efbbbf ] || fail "pelmora.exe --check: no UTF-8 byte order mark"
}
mkdir "$work/good" "$work/broken"
cp "$program" "$work/good/pelmora.exe"
cp "$program" "$work/broken/pelmora.exe"
printf '[Sentences]\r\nMaxEntryNum=1\r\nS1=あい\r\n' | iconv -f UTF-8 -t CP932 >"$work/good/default.dat"
printf '[Sentences]\r\nS01=あい\r\n' | iconv -f UTF-8 -t CP932 >"$work/broken/default.dat"
checked "$work/good" 0 '出題できる文は 1 個です。直す所は見つかりませんでした。'
checked "$work/broken" 1 'default.dat:2: キー「S01」は S1 としては読まれません。'
echo "ok: --check reports on the sentence file into standard output"
