#!/usr/bin/env bash
# Plays the built program in a terminal on sentence files in the encodings
# that Linux editors write besides code page 932, and checks that the
# sentence reaches the player readable.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

# plays DIR once, answering あ, and checks that it was right and showed SENTENCE.
play_right() {
  local dir=$1 sentence=$2 out status=0
  out=$(printf 'あ\n' | timeout 10 "$dir/pelmora" 2>"$work/err") || status=$?
  [ "$status" = 0 ] || fail "$dir: exit status $status: $(cat "$work/err")"
  grep -qxF "[i] $right_title" <<<"$out" || fail "$dir: not judged right: $out"
  [ "$(tail -n 1 <<<"$out")" = "$sentence" ] || fail "$dir: answer box: $out"
}

# A directory with the program and a default.dat of these bytes.
dir_with() {
  local dir
  dir=$(mktemp -d "$work/game.XXXXXX")
  cp "$program" "$dir/pelmora"
  printf '%s' "$1" >"$dir/default.dat"
  echo "$dir"
}

# The only playable position of あん is 1: the answer is always あ.
file=$'[Sentences]\nMaxEntryNum=1\nS1=あん\nS2=雨が降りそうなので、傘を持って行きます。\n'
play_right "$(dir_with "$(iconv -f UTF-8 -t EUC-JP <<<"$file")")" あん
echo "ok: EUC-JP"
play_right "$(dir_with "$(iconv -f UTF-8 -t ISO-2022-JP <<<"$file")")" あん
echo "ok: ISO-2022-JP"
play_right "$(dir_with "$file"$'S3=caf\xe9\n')" あん
echo "ok: UTF-8 with a Latin-1 byte"
