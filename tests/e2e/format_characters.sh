#!/usr/bin/env bash
# Format characters (bidirectional overrides and isolates, zero-width
# characters, the line and paragraph separators) in a sentence, a key, a
# section name, a value and the folder's path: none reaches the terminal or
# the --check report as it is, where it would reorder or hide the rest of the
# line; each shows as its code, and none is ever the hidden character.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

rlo=$'\xe2\x80\xae' lri=$'\xe2\x81\xa6' zwsp=$'\xe2\x80\x8b' lsep=$'\xe2\x80\xa8' bom=$'\xef\xbb\xbf'

# Fails when the text holds a format character or a line or paragraph separator.
no_format() {
  ! grep -qP '[\x{00AD}\x{061C}\x{180E}\x{200B}-\x{200F}\x{2028}-\x{202E}\x{2060}-\x{206F}\x{FEFF}\x{E0001}-\x{E007F}]' <<<"$1" ||
    fail "format characters in: $1"
  inert "$1"
}

# The folder's name holds an override and an isolate: a bidi-aware terminal
# would show the name and the rest of the line reversed.
dir=$(game "$program")
folder="$work/game${rlo}txt.exe${lri}"
mv "$dir" "$folder"
printf '%s\r\n' "[Sent${zwsp}ences]" '[Sentences]' "MaxLen=200${rlo}" 'MaxEntryNum=3' \
  "S1=${rlo}あ${lri}い${zwsp}う${lsep}え" "S2=${zwsp}あ" "S3${bom}=かき" >"$folder/default.dat"
sentence='<U+202E>あ<U+2066>い<U+200B>う<U+2028>え'

# Played: S1 only, the only sentence with a character to hide. Of its
# characters あ, い and う may be hidden; the format characters never are.
declare -A seen=()
for _ in $(seq 40); do
  status=0
  out=$(timeout 10 "$folder/pelmora" </dev/null 2>"$work/err") || status=$?
  [ "$status" = 0 ] || fail "exit status $status: $(cat "$work/err")"
  no_format "$out"
  [ "$(tail -n 1 <<<"$out")" = "$sentence" ] || fail "answer box: $out"
  seen[$(sed -n 5p <<<"$out")]=1
done
expected=$(printf '%s\n' '<U+202E>○<U+2066>い<U+200B>う<U+2028>え' '<U+202E>あ<U+2066>○<U+200B>う<U+2028>え' \
  '<U+202E>あ<U+2066>い<U+200B>○<U+2028>え' | sort)
[ "$(printf '%s\n' "${!seen[@]}" | sort)" = "$expected" ] || fail "puzzles seen: ${!seen[*]}"
echo "ok: 40 starts hid only あ, い and う, and showed every format character by its code"

# Checked: each finding names the format characters, and the report shows the
# path, the section name, the value and the key by their codes.
status=0
out=$(timeout 10 "$folder/pelmora" --check 2>&1) || status=$?
[ "$status" = 0 ] || fail "--check: exit status $status: $out"
no_format "$out"
name="$work/game<U+202E>txt.exe<U+2066>/default.dat"
for line in \
  "$name:1: [Sent<U+200B>ences] は [Sentences] ではないため読まれません。[Sentences] と書いてください。" \
  "$name:3: MaxLen=200<U+202E> は 200 と読まれます。数のあとの「<U+202E>」は読まれません。半角の 10 進数の数字だけで書いてください。" \
  "$name:5: S1 には目に見えない書式文字 右から左への上書き (U+202E)、左から右への分離 (U+2066)、ゼロ幅スペース (U+200B)、行区切り (U+2028) があります。文字を隠したり並べ替えて見せたりするので、消してください。" \
  "$name:6: S2 には目に見えない書式文字 ゼロ幅スペース (U+200B) があります。文字を隠したり並べ替えて見せたりするので、消してください。" \
  "$name:6: S2 には隠せる文字がありません（最後の文字、見えない書式文字は隠しません）。" \
  "$name:7: キー「S3<U+FEFF>」は目に見えない書式文字 ゼロ幅ノーブレークスペース (BOM) (U+FEFF) を含むため読まれません。消してください。"; do
  grep -qxF -- "$line" <<<"$out" || fail "no line '$line' in: $out"
done
echo "ok: --check names the format characters and shows them by their codes"

# A notice naming the folder shows it the same way.
rm "$folder/default.dat"
status=0
timeout 10 "$folder/pelmora" </dev/null >/dev/null 2>"$work/err" || status=$?
err=$(cat "$work/err")
[ "$status" = 1 ] || fail "exit status $status without a file"
no_format "$err"
grep -qF "$name が見つかりません" <<<"$err" || fail "notice: $err"
echo "ok: the notice shows the path's format characters by their codes"
