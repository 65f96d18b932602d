#!/usr/bin/env bash
# pelmora --check's report where a player on Japanese Windows reads it: sent
# to a file in a command prompt and shown with type, piped through more and
# through find, each shows the Japanese text (the bytes, read as code page
# 932, are the report); and, started without a console, in a box that keeps
# to the screen with its OK button in reach. Runs inside with-wine.sh.
#   report_test.sh PELMORA.EXE DRIVER.EXE
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

# A Japanese Windows: its console and ANSI code pages are 932.
export LC_ALL=ja_JP.UTF-8

# Keys that are never read, after the one sentence that is: two here, 60 for
# the box. Wine's cmd breaks a character that straddles the end of a block it
# reads (a fault of Wine's own, whatever the encoding), so the report through
# cmd stays within one block.
game_of_keys() {  # folder, number of keys never read
  local lines=('[Sentences]' 'MaxEntryNum=1' 'S1=あい')
  for n in $(seq 1 "$2"); do lines+=("S0$n=出題されない文$n"); done
  game "$1" "${lines[@]}"
}
game_of_keys "$work/game" 2
game_of_keys "$work/long" 60
cd "$work/game"

finding='default.dat:4: キー「S01」は S1 としては読まれません。'
summary='出題できる文は 1 個です。'
# The command's output, read as code page 932; fails where it is no code page 932.
in_cmd() {  # command line
  wine cmd /c "$1" 2>>"$work/wine.log" | iconv -f CP932 -t UTF-8 || fail "cmd /c $1: its output is no code page 932"
}
has() {  # what, text, expected line...
  local what=$1 text=$2
  shift 2
  for line in "$@"; do
    grep -qF "$line" <<<"$text" || fail "$what shows no '$line' in: $text"
  done
}

# Wine's cmd waits for a windowed program, as start /wait makes Windows' do
# (Wine's start hands the program no standard handles, so it cannot be tried
# here). A quiz can be played: status 0.
status=0
wine cmd /c 'pelmora.exe --check > report.txt' 2>>"$work/wine.log" || status=$?
[ "$status" = 0 ] || fail "pelmora --check > report.txt: exit status $status, not 0"
[ -s report.txt ] || fail "pelmora --check > report.txt wrote nothing"
report=$(iconv -f CP932 -t UTF-8 report.txt) || fail "report.txt is no code page 932: $(xxd report.txt | head)"
has report.txt "$report" "$finding" "$summary"
[ "$(head -c 3 report.txt | xxd -p)" != efbbbf ] || fail "report.txt starts with a UTF-8 byte order mark"
echo "ok: pelmora --check > report.txt writes the report in code page 932"

[ "$(in_cmd 'type report.txt')" = "$report" ] || fail "type report.txt shows another text: $(in_cmd 'type report.txt')"
echo "ok: type report.txt shows the report"

[ "$(in_cmd 'pelmora.exe --check | more')" = "$report" ] || fail "pelmora --check | more shows another text: $(in_cmd 'pelmora.exe --check | more')"
echo "ok: pelmora --check | more shows the report"

# Wine's findstr prints nothing at all (a stub in Wine 8), and its find finds
# nothing when cmd starts it; started itself, find reads the file in the
# console's code page as findstr does, and shows the lines that hold the text
# under a line naming the file.
found=$(wine find 出題 report.txt 2>>"$work/wine.log" | iconv -f CP932 -t UTF-8 | tail -n +3) ||
  fail "find 出題 report.txt: its output is no code page 932"
expected=$(grep -F 出題 <<<"$report")
[ "$found" = "$expected" ] || fail "find 出題 report.txt shows '$found', not '$expected'"
echo "ok: find 出題 report.txt finds the report's lines"

# Without standard output or a console (a shortcut, the Run box): a box.
# Wine's start hands the program no standard handles.
exe=$(windows_path "$work/long/pelmora.exe")
wine start /wait "$exe" --check >>"$work/wine.log" 2>&1 &
player=$!
wine "$driver" program "$exe" window ペルモラ in-work-area icon information text-has 0xFFFF "$finding" \
  text-has 0xFFFF "$summary" click 1 >"$work/driver.log" 2>&1 || fail "the report box: $(cat "$work/driver.log")"
timeout 20 tail --pid="$player" -f /dev/null || fail "the program did not end"
status=0
wait "$player" || status=$?
player=
[ "$status" = 0 ] || fail "exit status $status, not 0"
echo "ok: without a console the report of 60 findings shows in a box that keeps to the screen"

# Standard output a console handle (a command prompt that hands its console
# to the programs it starts): the report is written to it as text.
shown=$(wine "$driver" in-console "\"$exe\" --check" 2>>"$work/wine.log") || fail "in a console: $shown"
has 'pelmora --check in a console' "$shown" "$finding" "$summary"
echo "ok: with a console as standard output the report shows in it"
