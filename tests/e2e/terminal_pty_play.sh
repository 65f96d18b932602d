#!/usr/bin/env bash
# Plays the built program in a real pseudo-terminal (tmux), as a player at a
# console would: types the answer, then presses Enter at each message box.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
tmux() { command tmux -S "$work/tmux.sock" -f /dev/null "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

target=quiz
screen() { tmux capture-pane -p -t "$target"; }
# Waits until the screen shows the text the given number of times (default 1).
wait_for() {
  for _ in $(seq 100); do
    [ "$(screen | grep -cF -- "$1")" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  fail "screen never showed '$1' ${2:-1} time(s): $(screen)"
}

# Waits until the program reads the terminal, blocked in read(2) on its
# standard input: it waits for the player then, so a box that is not on the
# screen by now was not shown without a key.
waits_for_a_key() {
  local pid call fd read_call
  case $(uname -m) in
    x86_64) read_call=0 ;;
    aarch64) read_call=63 ;;
    *) fail "the number of read(2) on $(uname -m) is not known here" ;;
  esac
  for _ in $(seq 100); do
    pid=$(pgrep -f "^$dir/pelmora" || true)
    if [ -n "$pid" ] && read -r call fd _ <"/proc/$pid/syscall" 2>/dev/null &&
      [ "$call" = "$read_call" ] && [ "$fd" = 0x0 ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "the program never waited for a key: $(screen)"
}

tmux new-session -d -s quiz -x 80 -y 24 \
  "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$dir/pelmora'; echo \"EXIT=\$?\"; sleep 60"
wait_for '○い'
tmux send-keys -t quiz -l 'あ'
tmux send-keys -t quiz Enter
wait_for "[i] $right_title"
wait_for '[ OK ] Enter キーで進みます'
waits_for_a_key
screen | grep -qF "$answer_title" && fail "the verdict box did not wait for Enter: $(screen)"
tmux send-keys -t quiz Enter
wait_for "[i] $answer_title"
wait_for '[ OK ]' 2
waits_for_a_key
screen | grep -qF 'EXIT=' && fail "the answer box did not wait for Enter: $(screen)"
tmux send-keys -t quiz Enter
wait_for 'EXIT=0'
echo "ok: played in a pseudo-terminal"

# Ctrl-D ends the input: at the question it is an empty answer, its line is
# ended as Enter would end it, and no box waits any more; at the last box it
# ends the quiz. Either way the shell's next line starts on a line of its own.
start() {  # session name
  target=$1
  tmux new-session -d -s "$target" -x 80 -y 24 \
    "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$dir/pelmora'; echo \"EXIT=\$?\"; sleep 60"
  wait_for '○い'
}
ends_on_a_fresh_line() {
  wait_for 'EXIT='
  screen | grep -qx 'EXIT=0' || fail "the shell's line does not start afresh: $(screen)"
}
start at_question
tmux send-keys -t at_question C-d
ends_on_a_fresh_line
[ "$(screen | grep -A 1 -x '>' | tail -n 1)" = '' ] || fail "the question's line was not ended: $(screen)"
screen | grep -qxF "[!] $wrong_title" || fail "no verdict after Ctrl-D: $(screen)"
screen | grep -qF '[ OK ]' && fail "a box waited after the end of input: $(screen)"
start at_last_box
tmux send-keys -t at_last_box -l 'あ'
tmux send-keys -t at_last_box Enter
wait_for '[ OK ] Enter キーで進みます'
tmux send-keys -t at_last_box Enter
wait_for '[ OK ] Enter キーで進みます' 2
tmux send-keys -t at_last_box C-d
ends_on_a_fresh_line
echo "ok: Ctrl-D at the question and at the last box leaves a fresh line"

# A sentence that would retitle and recolour the terminal: shown, not sent.
# What the program writes is logged raw (the terminal does not echo the keys,
# which are no output of the program), and whatever the puzzle hides is typed
# as a player would: ESC, ^G, and DEL (the terminal erases with ^H, so that
# DEL is a character).
dir=$(control_game "$program")
target=controls
tmux new-session -d -s controls -x 80 -y 24 \
  "read -r go; stty -echo erase ^H; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$dir/pelmora'; echo \"EXIT=\$?\"; sleep 60"
title=$(tmux display-message -p -t controls '#{pane_title}')
tmux pipe-pane -t controls -o "cat >'$work/raw'"
tmux send-keys -t controls Enter
wait_for "$question_title"
puzzle=$(screen | grep -F '○')
hidden=$(hidden_control "$puzzle")
case ${control_chars[hidden]} in
  $'\e') tmux send-keys -t controls Escape ;;
  $'\a') tmux send-keys -t controls C-g ;;
  $'\x7f') tmux send-keys -t controls BSpace ;;
  *) tmux send-keys -t controls -l "${control_chars[hidden]}" ;;
esac
tmux send-keys -t controls Enter
wait_for "[i] $right_title"
tmux send-keys -t controls Enter
wait_for "$(printf '%s' "${control_shown[@]}")"
tmux send-keys -t controls Enter
wait_for 'EXIT=0'
inert "$(sed 's/\r$//' "$work/raw")"  # the terminal's own CR before each LF
[ "$(tmux display-message -p -t controls '#{pane_title}')" = "$title" ] || fail "the sentence retitled the terminal"
tmux capture-pane -e -p -t controls | grep -qF $'\e[31m' && fail "the sentence coloured the terminal"
echo "ok: control characters shown in a pseudo-terminal; '${control_shown[hidden]}' hidden and judged right"

# The terminal goes away at the question, while the program, which ignores
# SIGHUP as under nohup, waits for the answer: what it writes next fails, so
# it ends with a failure and says why, not as a quiz played.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$(dirname "$0")/pty_play.py" --hang-up \
  --screen "$work/screen" --err "$work/err" -- "$dir/pelmora" || status=$?
[ "$status" = 1 ] || fail "status $status after the terminal hung up: $(cat "$work/err")"
grep -qF '標準出力に書き込めないため終了します' "$work/err" || fail "no reason given after the hang-up: $(cat "$work/err")"
grep -qF '○い' "$work/screen" || fail "the question was not shown: $(cat "$work/screen")"
echo "ok: a terminal that hangs up at the question: status 1"
