#!/usr/bin/env bash
# A long sentence on a small screen at scale factors 1 to 4 (QT_SCALE_FACTOR),
# in a Japanese and a non-Japanese locale, and a sentence of 2,200 characters:
# the question window, the verdict and the whole sentence each lie wholly on
# the 1280x800 screen, so the player reaches every button. A factor Qt cannot
# use is ignored, with a line that says so.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"

# 100 characters; MaxLen lets the whole sentence through.
sentence=$(printf '今日は駅前の新しい本屋で辞書を買って、帰りに友達と喫茶店に寄りました。%.0s' 1 2 3)
sentence=${sentence:0:100}
[ ${#sentence} = 100 ] || fail "the test's sentence has ${#sentence} characters"
dir=$(game "$program" '[Sentences]' 'MaxLen=1000' 'MaxEntryNum=1' "S1=$sentence")

start_x 1280x800
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Fails unless the window last found lies wholly on the screen.
on_screen() {  # what
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window_id")"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 800 ] ||
    fail "$1: ${WIDTH}x$HEIGHT at $X,$Y is not on the 1280x800 screen (scale $QT_SCALE_FACTOR, $LC_ALL)"
}

play() {
  "$dir/pelmora" 2>"$work/err" &
  pid=$!
  window "$question_title"
  on_screen 'the question'
  xdotool key Return  # no answer: wrong
  window "$wrong_title"
  on_screen 'the verdict'
  xdotool key Return
  window "$answer_title"
  on_screen 'the whole sentence'
  xdotool key Return
  ends_well "$pid"
  echo "ok: ${#sentence} characters, scale $QT_SCALE_FACTOR, $LC_ALL"
}

for LC_ALL in C.UTF-8 en_US.UTF-8; do
  for QT_SCALE_FACTOR in 1 2 3 4; do
    export LC_ALL QT_SCALE_FACTOR
    play
  done
done

for QT_SCALE_FACTOR in 0 nan -1 1000; do
  export LC_ALL=C.UTF-8 QT_SCALE_FACTOR
  play
  grep -qxF "QT_SCALE_FACTOR=$QT_SCALE_FACTOR は使えない値のため、無視します。" "$work/err" ||
    fail "QT_SCALE_FACTOR=$QT_SCALE_FACTOR not named as ignored: $(cat "$work/err")"
done

long=
for _ in $(seq 22); do long+=$sentence; done
sentence=$long
dir=$(game "$program" '[Sentences]' 'MaxLen=3000' 'MaxEntryNum=1' "S1=$sentence")
LC_ALL=C.UTF-8 QT_SCALE_FACTOR=1 play
