#!/usr/bin/env bash
# Runs the built program with --help and --version, as a user at a shell
# would, and checks that they answer on standard output and start no quiz;
# and that any other argument still plays one.
#   command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

# run DIR ARGS...: one start with "あ" on standard input; leaves $out, $err
# and $status.
run() {
  local dir=$1
  shift
  status=0
  echo 'あ' | timeout 10 "$dir/pelmora" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# A folder with no sentence file and a display that answers nobody: a start
# that went any further than the command line would fail.
bare=$(game "$program")
rm "$bare/default.dat"
export DISPLAY=:4242
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

answers() {  # expected first line, arguments...
  local first=$1
  shift
  run "$bare" "$@"
  [ "$status" = 0 ] || fail "pelmora $*: exit status $status; error output: $err"
  [ -z "$err" ] || fail "pelmora $*: error output: $err"
  [ "$(head -n 1 <<<"$out")" = "$first" ] || fail "pelmora $*: first line is not '$first': $out"
}
answers "pelmora (ペルモラ) $version" --version
answers 'Usage: pelmora [--help | --version | --check]' --help
grep -qE '^ +--version +show' <<<"$out" || fail "the help does not list --version: $out"
grep -qE '^ +--check +look' <<<"$out" || fail "the help does not list --check: $out"
grep -qF 'pelmora --check > report.txt' <<<"$out" || fail "the help does not tell how to keep the report: $out"
answers "pelmora (ペルモラ) $version" /home/someone/notes.txt --version --help
# In the user's language: Japanese where the messages' locale is Japanese.
LC_ALL= LC_MESSAGES=ja_JP.UTF-8 answers '使い方: pelmora [--help | --version | --check]' --help
grep -qE '^ +--check +文のファイルを調べ' <<<"$out" || fail "the Japanese help does not list --check: $out"
LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 answers '使い方: pelmora [--help | --version | --check]' --help
LC_ALL=C.UTF-8 LANG=ja_JP.UTF-8 answers 'Usage: pelmora [--help | --version | --check]' --help
echo "ok: --help and --version answer without a quiz, the help in the user's language"

# Text that cannot be written is a failure, as in any command-line program.
unwritten() {  # what the output was
  [ "$status" = 1 ] || fail "--version to $1: exit status $status"
  grep -q '^pelmora: standard output: ' "$work/err" || fail "--version to $1: no reason given: $(cat "$work/err")"
}
status=0; "$bare/pelmora" --version >/dev/full 2>"$work/err" || status=$?; unwritten /dev/full
status=0; "$bare/pelmora" --version >&- 2>"$work/err" || status=$?; unwritten 'a closed standard output'
echo "ok: a failed write ends with status 1 and says why"

# --check reports on the sentence file in the terminal, display or not, and
# plays no quiz; its status says whether a quiz can be played.
checked() {  # expected status, dir, text the report holds
  run "$2" --check
  [ "$status" = "$1" ] || fail "pelmora --check: exit status $status, not $1: $out $err"
  grep -qF "$3" <<<"$out" || fail "pelmora --check: no '$3' in: $out"
  ! grep -q "$answer_title" <<<"$out" || fail "pelmora --check played a quiz: $out"
  inert "$out"
}
good=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
checked 0 "$good" "$good/default.dat: 出題できる文は 1 個です。直す所は見つかりませんでした。"
broken=$(game "$program" '[Sentences]' 'S01=あい')
checked 1 "$broken" "$broken/default.dat:2: キー「S01」は S1 としては読まれません。"
checked 1 "$bare" "$bare/default.dat が見つかりません。"
# Advice that, followed, makes no new fault: S01 beside S1 goes to a free number.
marked=$(game "$program" '[Sentences]' 'S1=テストで○をもらった。' 'S01=あい')
checked 0 "$marked" "$marked/default.dat:3: キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S2 と書いてください。"
checked 0 "$marked" "$marked/default.dat:2: S1 の「○」は隠した文字の印と同じため隠しません。"
status=0; "$good/pelmora" --check >/dev/full 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--check to /dev/full: exit status $status"
echo "ok: --check reports on the file, with a status that says whether it can be played"

# Anything else plays, as a start from a file manager or a desktop entry does.
unset DISPLAY
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
for arguments in '/home/someone/notes.txt' '-- --help' '-h' '--vers' '--help=all'; do
  # shellcheck disable=SC2086  # the words are the arguments
  run "$dir" $arguments
  [ "$status" = 0 ] && [ "$(tail -n 2 <<<"$out")" = "[i] $answer_title"$'\nあい' ] ||
    fail "pelmora $arguments played no quiz (status $status): $out $err"
done
echo "ok: other arguments are ignored"
