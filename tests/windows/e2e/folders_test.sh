#!/usr/bin/env bash
# The program plays wherever it is copied: in a folder named 表 (whose code
# page 932 form ends in the byte of "\"), in one whose name has no code page
# 932 form at all, and in one whose full path is longer than 260 characters.
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

long=$work
while [ "${#long}" -le 260 ]; do long+=/folder-with-a-rather-long-name-to-make-the-path-longer; done

for folder in "$work/表" "$work/한글" "$long"; do
  game_of_ai "$folder"
  exe=$(windows_path "$folder/pelmora.exe")
  play "$exe" 0 "${asked_ai[@]}" set 101 あ click 1 "${right_verdict[@]}" "${answered_ai[@]}"
  echo "ok: played in $(basename "$folder") (a path of ${#exe} characters)"
done
