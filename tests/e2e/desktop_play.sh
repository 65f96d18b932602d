#!/usr/bin/env bash
# Plays the built program in a real X server as a player would: waits for the
# question window, types an answer, reads the verdict window's title, dismisses
# it and the answer box, and checks that the program ends with status 0.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"

# The only playable position of あい is 1: the answer is always あ.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid"; rm -rf "$work"' EXIT
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export LC_ALL=C.UTF-8

# Waits for the window with exactly this title, checks it and gives it the focus.
window() {
  local id name
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || fail "no window titled '$1'"
  name=$(xdotool getwindowname "$id")
  [ "$name" = "$1" ] || fail "window title is '$name', not '$1'"
  xdotool windowfocus --sync "$id"
}

play() {  # reply, title of the verdict window
  "$dir/pelmora" &
  local pid=$!
  window '問題だよん - ペルモラ'
  [ -n "$1" ] && xdotool type --delay 80 "$1"
  xdotool key Return
  window "$2"
  xdotool key Return
  window '正解はこれっ'
  xdotool key Return
  local status=0
  timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
  echo "ok: reply '$1' -> $2"
}

play 'あ' '正解だよ、おめでとっ'
play 'い' '不正解だぁ、しっかりしてよぉ'
