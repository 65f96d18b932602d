#!/usr/bin/env bash
# Runs pelmora --check from outside on files with many faults, and where the
# report cannot be written or the check cannot run: a report of bounded
# length, and a failure is never told as success.
#   check_report.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# A playable file with 100,000 lines of the same fault.
dir=$(game "$program" '[Sentences]' 'S1=あい')
for ((i = 0; i < 100; i++)); do printf '\x81\x6d\r\n%.0s' {1..1000}; done >>"$dir/default.dat"
fault='全角の「［」で始まる行は節の見出しになりません。'

status=0
timeout 60 "$dir/pelmora" --check >"$work/report" 2>"$work/err" || status=$?
[ "$status" = 0 ] || fail "--check on the big file: exit status $status: $(cat "$work/err")"
shown=$(grep -c "^$dir/default.dat:[0-9]*: $fault" "$work/report") || true
[ "$shown" = 20 ] || fail "--check showed $shown lines of one fault, not 20"
grep -qxF "$dir/default.dat: … ほか 99,980 行（同じ種類: ${fault}半角で [Sentences] と書いてください。）" "$work/report" ||
  fail "no line with the count of the rest: $(tail -n 3 "$work/report")"
[ "$(tail -n 1 "$work/report")" = "$dir/default.dat: 出題できる文は 1 個です。" ] ||
  fail "the report does not end with the verdict: $(tail -n 1 "$work/report")"
echo "ok: 20 lines of a fault, then one with the count of the rest"

# What the reader makes of a sentence beside what the file shows: the
# quotation marks at both ends taken off, and characters made of several
# code points (a kanji and its variation selector, ｶ and its dakuten), none
# of which is hidden. UTF-8 with a byte order mark.
marked=$(game "$program")
printf '\xEF\xBB\xBF[Sentences]\r\nS1="true" または "false"\r\nS2=葛\xF3\xA0\x84\x80ｶﾞ。\r\nS3=あい\r\n' >"$marked/default.dat"
timeout 60 "$marked/pelmora" --check >"$work/report" 2>"$work/err" || fail "--check on quotes and clusters: $(cat "$work/err")"
grep -qF "$marked/default.dat:2: S1 は両端の「\"」が外されて「true\" または \"false」と読まれます。" "$work/report" ||
  fail "no word of the quotation marks taken off: $(cat "$work/report")"
grep -qF "$marked/default.dat:3: S2 には隠せる文字がありません（最後の文字、か゚、ｶﾞ、✋🏽、🇯🇵のように" "$work/report" ||
  fail "no word of the characters made of several code points: $(cat "$work/report")"
echo "ok: quotation marks taken off and characters of several code points are reported"

# A file-size limit cuts the report: a write error, said once, and status 1.
status=0
(ulimit -f 1 && exec timeout 60 "$dir/pelmora" --check >"$work/cut" 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "--check under a file-size limit: exit status $status"
[ "$(cat "$work/err")" = 'pelmora: standard output: File too large' ] ||
  fail "--check under a file-size limit said: $(cat "$work/err")"
echo "ok: a file-size limit ends the report with a message and status 1"

# A reader that is gone before the first line: status 1, nothing said.
status=0
python3 -c '
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
sys.exit(subprocess.run(sys.argv[1:], stdout=write, timeout=60).returncode)' "$dir/pelmora" --check 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--check to a closed pipe: exit status $status"
[ ! -s "$work/err" ] || fail "--check to a closed pipe said: $(cat "$work/err")"
echo "ok: a closed pipe ends the report quietly with status 1"

# Without /proc the program cannot find its folder: the notice, and status 1.
# Not under the address sanitizer, which without /proc knows no bounds of the
# stack, cannot clean it when the exception unwinds, and then reports the
# program's next writes there as overflows.
if [[ $(ldd "$program") == *libasan* ]]; then
  echo "skipped: a check without /proc under the address sanitizer"
elif unshare -m true 2>/dev/null; then
  # The check, and a quiz in the terminal, which looks for its file while
  # the dialogs start.
  for arguments in --check ''; do
    status=0
    echo あ | env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 unshare -m sh -c 'mount -t tmpfs none /proc && exec "$0" $1' \
      "$dir/pelmora" "$arguments" >"$work/report" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "'$arguments' without /proc: exit status $status: $(cat "$work/err")"
    grep -qx '思いがけないエラーで終了します（.*）。' "$work/err" || fail "'$arguments' without /proc said: $(cat "$work/err")"
  done
  echo "ok: a failed check or quiz gives the notice and status 1"
else
  echo "skipped: no mount namespace for a check without /proc"
fi
