#!/usr/bin/env bash
# A long sentence, even one too long for the screen, keeps the question window
# in the work area, and the player can still answer and dismiss it.
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

game_of_ai "$work/game"
play "$(windows_path "$work/game/pelmora.exe")" 0 "${asked_ai[@]}" in-work-area click 2 "${wrong_verdict[@]}" \
  "${answered_ai[@]}"
echo "ok: a short sentence"

# The whole sentence follows in a box that keeps to the screen too, with its
# OK button in reach, however long the sentence.
for length in 100 2000 3000; do
  sentence=$(printf '今日は駅前の新しい本屋で辞書を買って、帰りに友達と喫茶店に寄りました。%.0s' $(seq $((length / 30 + 1))))
  sentence=${sentence:0:$length}
  # MaxLen lets the whole sentence through.
  game "$work/long$length" '[Sentences]' 'MaxLen=20000' 'MaxEntryNum=1' "S1=$sentence"
  play "$(windows_path "$work/long$length/pelmora.exe")" 0 window "$question_title" in-work-area \
    text-has 100 "${sentence: -10}" set 101 あ key return window "$wrong_title" in-work-area click 1 \
    window "$answer_title" in-work-area text 0xFFFF "$sentence" click 1
  echo "ok: a sentence of $length characters"
done
