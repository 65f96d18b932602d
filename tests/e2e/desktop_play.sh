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
# made its answer box the focus, on a busy machine; the empty reply is then
# judged wrong. A right reply judged wrong is played again for that reason; a
# program that judges it wrong every time fails.
play() {  # reply, title of the verdict window, environment of the program...
  local try pid seen
  for try in 1 2 3 4 5; do
    env "${@:3}" "$dir/pelmora" &
    pid=$!
    window '問題だよん - ペルモラ'
    [ -n "$1" ] && type_bound "$1"
    xdotool key Return
    seen=$(first_window 60 '正解だよ、おめでとっ' '不正解だぁ、しっかりしてよぉ')
    [ -n "$seen" ] || fail "no verdict; the windows shown: $(shown_windows)"
    window "$seen"
    xdotool key Return
    window '正解はこれっ'
    xdotool key Return
    ends_well "$pid"
    if [ "$seen" = "$2" ]; then
      echo "ok: reply '$1' -> $2"
      return 0
    fi
    echo "reply '$1' judged '$seen' (try $try); again" >&2
  done
  fail "reply '$1' is never judged '$2'"
}

play 'あ' '正解だよ、おめでとっ'
play 'い' '不正解だぁ、しっかりしてよぉ'
# Wayland comes first, but no compositor answers: the windows open on X11.
play 'あ' '正解だよ、おめでとっ' WAYLAND_DISPLAY=nonexistent
