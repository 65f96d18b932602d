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

# A reply typed as the question window shows can reach it before Qt has
# made its answer box the focus, on a busy machine, and go nowhere. So the
# reply is typed until the answer box holds it, as read back through the
# clipboard (the box's whole text selected and copied), and only then
# accepted: each reply is judged once, and a wrong verdict fails.
enter_reply() {  # reply
  local _
  for _ in $(seq 50); do
    xdotool key ctrl+a
    if [ -n "$1" ]; then type_bound "$1"; else xdotool key BackSpace; fi
    xdotool key ctrl+a ctrl+c
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "the answer box never held '$1'"
}

play() {  # reply, title of the verdict window, environment of the program...
  local pid seen
  env "${@:3}" "$dir/pelmora" &
  pid=$!
  window "$question_title"
  enter_reply "$1"
  xdotool key Return
  seen=$(first_window 60 "$right_title" "$wrong_title")
  [ -n "$seen" ] || fail "no verdict; the windows shown: $(shown_windows)"
  [ "$seen" = "$2" ] || fail "reply '$1' judged '$seen'"
  window "$seen"
  xdotool key Return
  window "$answer_title"
  xdotool key Return
  ends_well "$pid"
  echo "ok: reply '$1' -> $2"
}

play 'あ' "$right_title"
play 'い' "$wrong_title"
# Wayland comes first, but no compositor answers: the windows open on X11.
play 'あ' "$right_title" WAYLAND_DISPLAY=nonexistent
