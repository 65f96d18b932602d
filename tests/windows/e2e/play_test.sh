#!/usr/bin/env bash
# Plays pelmora.exe under Wine as a person would: reads the question, answers
# in the edit box and confirms; then the verdict and the answer box, each with
# its text and icon; then the program ends with status 0.
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

game_of_ai "$work/game"
exe=$(windows_path "$work/game/pelmora.exe")

# The dialog as it opens, then the right answer, confirmed with OK.
play "$exe" 0 "${asked_ai[@]}" class '#32770' text 101 '' focus 101 text 1 OK text 2 キャンセル \
  set 101 あ click 1 "${right_verdict[@]}" "${answered_ai[@]}"

echo "ok: the right answer"

# Return confirms too, since OK is the default button.
play "$exe" 0 "${asked_ai[@]}" set 101 い key return "${wrong_verdict[@]}" "${answered_ai[@]}"
echo "ok: a wrong answer, confirmed with Return"

# Answers near the right one are wrong: the answer is taken exactly as typed.
for reply in 'あ ' ア ああ; do
  play "$exe" 0 "${asked_ai[@]}" set 101 "$reply" click 1 "${wrong_verdict[@]}" "${answered_ai[@]}"
  echo "ok: '$reply' is wrong"
done
