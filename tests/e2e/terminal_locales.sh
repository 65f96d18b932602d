#!/usr/bin/env bash
# Plays the built program in a pseudo-terminal in the Shift_JIS and EUC-JP
# locales of Japanese terminals, whose character sets read a few codes as
# other characters than code page 932 does. Each such character of a code
# page 932 file is hidden in turn: the answer box must show it as the code
# the terminal has for it, and that code typed must be judged right.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
driver=$(dirname "$0")/pty_play.py

# The locale, its character set, and its codes for the characters below.
locales=(
  'ja_JP.SJIS SHIFT_JIS 8160 817c 8161 81ca 8191 8192 5c'
  'ja_JP.eucJP EUC-JP a1c1 a1dd a1c2 a2cc a1f1 a1f2 5c'
)
characters=('～' '－' '∥' '￢' '￠' '￡' '\')

# Bytes in hex, each followed by a space: "81 60 ".
bytes() { xxd -p -c 1 | tr '\n' ' '; }
hex() { iconv -f UTF-8 -t "$charset" | bytes; }

for entry in "${locales[@]}"; do
  read -r locale charset codes <<<"$entry"
  read -r -a codes <<<"$codes"
  [ "$(LC_ALL=$locale locale charmap 2>/dev/null)" = "$charset" ] ||
    fail "no locale $locale on this machine: scripts/install-deps.sh all generates it"
  right=$(printf '[i] %s\n' "$right_title" | hex)
  n=$(printf 'ん' | hex)
  for i in "${!characters[@]}"; do
    c=${characters[i]} code=$(sed 's/../& /g' <<<"${codes[i]}")
    # The last character is never hidden: the answer is always the first.
    dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' "S1=${c}ん")
    status=0
    LC_ALL=$locale "$driver" --keys "${codes[i]}0a0a0a" --screen "$work/screen" --err "$work/err" -- "$dir/pelmora" ||
      status=$?
    screen=$(bytes <"$work/screen")
    [ "$status" = 0 ] || fail "$locale, $c: exit status $status: $(cat "$work/err")"
    [[ $screen == *"0a $code${n}0a "* ]] || fail "$locale, $c: the answer box does not show $code: $screen"
    [[ $screen == *"$right"* ]] || fail "$locale, $c: $code not judged right: $(iconv -f "$charset" "$work/screen")"
  done
  echo "ok: $locale: ${characters[*]} shown and judged as code page 932's characters"
done
