#!/usr/bin/env bash
# Plays the built program in a terminal without a display, answers on
# standard input, and reads what it shows as a player would.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

# play DIR INPUT [ARGS...]: one start (as the user that $as_user names, if
# any); its output, error output and status are left in $out, $err and $status.
as_user=()
play() {
  local dir=$1 input=$2
  shift 2
  status=0
  printf '%s' "$input" | timeout 10 "${as_user[@]}" "$dir/pelmora" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
has_line() { grep -qxF -- "$1" <<<"$out" || fail "no line '$1' in: $out"; }
verdict() {  # right|wrong
  if [ "$1" = right ]; then
    has_line "[i] $right_title"
    has_line "$right_message"
  else
    has_line "[!] $wrong_title"
    has_line "$wrong_message"
  fi
  [ "$status" = 0 ] || fail "exit status $status"
}

# The only playable position of あい is 1: the answer is always あ.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')

play "$dir" $'あ\n'
verdict right
has_line "$question_title"
has_line "$question_prompt"
has_line '○い'
[ "$(tail -n 2 <<<"$out")" = "[i] $answer_title"$'\nあい' ] || fail "answer box last: $out"
[ -z "$err" ] || fail "error output: $err"

play "$dir" $'い\n'; verdict wrong
play "$dir" $'あ \n'; verdict wrong      # trailing blank
play "$dir" $'ああ\n'; verdict wrong     # doubled
play "$dir" ''; verdict wrong            # end of input: cancelled
play "$dir" $'\xff\n'; verdict wrong     # not valid in the locale's character set
play "$dir" $'あ\r\n'; verdict right     # a CR LF line end is no part of the answer
play "$dir" $'あ\n' --fullscreen -platform xcb; verdict right  # arguments are ignored
LC_ALL=C play "$dir" $'あ\n'; verdict right  # the C locale reads UTF-8
echo "ok: answers judged"

# A sentence that would drive the terminal reaches it as plain characters,
# and the right answer is still right, even when the hidden character is a
# control character. Through pipes, answering what the puzzle hides.
dir=$(control_game "$program")
for _ in $(seq 5); do
  coproc quiz { timeout 10 "$dir/pelmora" 2>"$work/err"; }
  # Bash forgets the coprocess once it has ended: keep its id and a copy of
  # its output.
  quiz_pid=$quiz_PID quiz_in=${quiz[1]}
  exec {quiz_out}<&"${quiz[0]}"
  shown=()
  for _ in $(seq 5); do IFS= read -r line <&"$quiz_out" && shown+=("$line"); done
  hidden=$(hidden_control "${shown[4]}")
  printf '%s\n' "${control_chars[hidden]}" >&"$quiz_in"
  exec {quiz_in}>&-
  out=$(printf '%s\n' "${shown[@]}"; cat <&"$quiz_out")
  exec {quiz_out}<&-
  status=0
  wait "$quiz_pid" || status=$?
  verdict right
  inert "$out"
  [ "$(tail -n 1 <<<"$out")" = "$(printf '%s' "${control_shown[@]}")" ] || fail "answer box: $out"
done
echo "ok: control characters shown, not sent, and judged as they are"

# Output that cannot be written: a failure, and a line that says so.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
unwritable() {  # what the output is
  [ "$status" -ne 0 ] || fail "status 0 with $1"
  grep -qF '標準出力に書き込めないため終了します' "$work/err" || fail "no reason given with $1: $(cat "$work/err")"
  echo "ok: $1: status $status"
}
status=0; printf 'あ\n' | timeout 10 "$dir/pelmora" >&- 2>"$work/err" || status=$?; unwritable 'standard output closed'
status=0; printf 'あ\n' | timeout 10 "$dir/pelmora" >/dev/full 2>"$work/err" || status=$?; unwritable /dev/full
# The reader is gone before the verdict is written: it reads the question,
# closes its end, and only then is the answer given.
status=0
python3 - "$dir/pelmora" 2>"$work/err" <<'EOF' || status=$?
import os, subprocess, sys
read_end, write_end = os.pipe()
quiz = subprocess.Popen(["timeout", "10", sys.argv[1]], stdin=subprocess.PIPE, stdout=write_end)
os.close(write_end)
shown = b""
while "○".encode() not in shown:
    piece = os.read(read_end, 4096)
    if not piece:
        sys.exit("the question never came")
    shown += piece
os.close(read_end)
quiz.stdin.write("あ\n".encode())
quiz.stdin.close()
sys.exit(quiz.wait())
EOF
unwritable 'a closed pipe'

# Input that cannot be read: a failure, and a line that says so.
status=0; timeout 10 "$dir/pelmora" </ >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "status $status with a directory for input"
grep -qF '標準入力を読めないため終了します' "$work/err" || fail "no reason given for the read error: $(cat "$work/err")"
grep -qE '^\[(i|!)\] ' "$work/out" && fail "judged after a read error: $(cat "$work/out")"
echo "ok: a directory for input: status 1"

# A line without end (no line feed ever) ends the input: a long wrong answer.
# In bounded memory, which the address sanitizer cannot run in: it reserves
# terabytes of address space up front.
limit=300000  # KiB of address space; the program itself takes some 100 MB
if [[ $(ldd "$program") == *libasan* ]]; then limit=unlimited; fi
status=0
(ulimit -v "$limit"; timeout 20 "$dir/pelmora" </dev/zero >"$work/out" 2>"$work/err") || status=$?
out=$(cat "$work/out")
verdict wrong
echo "ok: a line without end judged wrong"

# The answer box shows the sentence as read: 5 bytes of あいうえ are あい and half of う.
dir=$(game "$program" '[Sentences]' 'MaxLen=4' 'MaxEntryNum=1' 'S1=あいうえ')
play "$dir" ''
[ "$(tail -n 1 <<<"$out")" = 'あい' ] || fail "answer box: $out"
echo "ok: sentence cut as read"

# No usable file: a notice naming it and saying what is wrong, status 1, at once.
refused() {  # what the notice must say; the file was prepared by the caller
  play "$dir" $'あ\n'
  [ "$status" = 1 ] || fail "status $status for: $1"
  grep -qF "$dir/default.dat" <<<"$err" || fail "notice does not name the file: $err"
  grep -qF "$1" <<<"$err" || fail "notice does not say '$1': $err"
  [ -z "$out" ] || fail "output despite the notice: $out"
}
dir=$(game "$program")
rm "$dir/default.dat"; refused 'が見つかりません'
mkdir "$dir/default.dat"; refused 'ふつうのファイルではない'
rmdir "$dir/default.dat"; mkfifo "$dir/default.dat"; refused 'ふつうのファイルではない'
rm "$dir/default.dat"; truncate -s 300M "$dir/default.dat"; refused '大きすぎます'
printf '[Sentences]\r\nMaxLen=-1\r\nS1=abc\r\n' >"$dir/default.dat"; refused 'MaxLen の値 -1'
printf '[Sentences]\r\nS1=abc\r\n' >"$dir/default.dat"; chmod 000 "$dir/default.dat"
if [ "$(id -u)" -eq 0 ]; then  # root reads anything: play as nobody
  chmod 755 "$work" "$dir"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
refused '読む権限がありません'
as_user=()
echo "ok: unusable files refused"

# Over many starts, neither the last character nor an excluded one is hidden:
# of あ、い。う only あ and い can go.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あ、い。う')
declare -A seen=()
for _ in $(seq 300); do
  play "$dir" ''
  puzzle=$(sed -n '5p' <<<"$out")
  seen[$puzzle]=1
done
[ "${!seen[*]}" = '○、い。う あ、○。う' ] || [ "${!seen[*]}" = 'あ、○。う ○、い。う' ] ||
  fail "puzzles seen: ${!seen[*]}"
echo "ok: 300 starts hid only あ and い"
