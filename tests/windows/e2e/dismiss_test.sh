#!/usr/bin/env bash
# Cancel, Esc and the close box all answer with nothing, which is wrong, even
# with the right answer already typed; the answer box follows, and the program
# ends with status 0.
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

game_of_ai "$work/game"
exe=$(windows_path "$work/game/pelmora.exe")
for dismiss in 'click 2' 'key escape' 'close'; do
  # shellcheck disable=SC2086 # the step and its argument
  play "$exe" 0 "${asked_ai[@]}" set 101 あ $dismiss "${wrong_verdict[@]}" "${answered_ai[@]}"
  echo "ok: $dismiss"
done
