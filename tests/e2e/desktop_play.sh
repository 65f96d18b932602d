#!/usr/bin/env bash
# Plays the built program in a real X server as a player would: waits for the
# question window, types an answer, reads the verdict window's title, dismisses
# it and the answer box, and checks that the program ends with status 0.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"

# The only playable position of あい is 1: the answer is always あ.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')

start_x
unset WAYLAND_DISPLAY
export LC_ALL=C.UTF-8
bind_keys あ い

play() {  # reply, title of the verdict window
  "$dir/pelmora" &
  local pid=$!
  window '問題だよん - ペルモラ'
  [ -n "$1" ] && type_bound "$1"
  xdotool key Return
  window "$2"
  xdotool key Return
  window '正解はこれっ'
  xdotool key Return
  ends_well "$pid"
  echo "ok: reply '$1' -> $2"
}

play 'あ' '正解だよ、おめでとっ'
play 'い' '不正解だぁ、しっかりしてよぉ'
# Wayland comes first, but no compositor answers: the windows open on X11.
WAYLAND_DISPLAY=nonexistent play 'あ' '正解だよ、おめでとっ'
