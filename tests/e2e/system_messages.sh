#!/usr/bin/env bash
# The system's words in a notice, the description of an error and the names
# of folders, reach the player readable whatever the locale's character set:
# decoded from EUC-JP in ja_JP.eucJP, and in Japanese, not as "?"s, where
# LC_CTYPE names plain ASCII but LC_MESSAGES Japanese.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LANGUAGE
for locale in ja_JP.eucjp ja_JP.utf8; do
  locale -a | grep -qx "$locale" || fail "the locale $locale is missing: scripts/install-deps.sh all generates it"
done

# The system's own description of "too many levels of symbolic links", in
# UTF-8, as the locale's messages give it.
loop_text() {  # LC_MESSAGES
  LC_ALL=$1 python3 -c 'import errno, locale, os, sys
locale.setlocale(locale.LC_ALL, "")
sys.stdout.buffer.write(os.strerror(errno.ELOOP).encode())'
}
japanese=$(loop_text ja_JP.UTF-8)
[ "$japanese" != "$(loop_text C.UTF-8)" ] || fail "the system's messages have no Japanese: libc-l10n is missing"

# A sentence file that is a link to itself cannot be opened.
dir=$(game "$program")
ln -sf default.dat "$dir/default.dat"

# starts DIR in the environment given; the notice, in UTF-8 after `iconv -f
# CHARSET`, is left in $err.
notice() {  # charset env...
  local charset=$1 status=0
  shift
  env "$@" timeout 10 "$dir/pelmora" </dev/null >/dev/null 2>"$work/err" || status=$?
  [ "$status" = 1 ] || fail "$*: exit status $status"
  err=$(iconv -f "$charset" -t UTF-8 <"$work/err") || fail "$*: the notice is not $charset: $(cat "$work/err")"
}

notice EUC-JP LC_ALL=ja_JP.eucJP
grep -qF "$dir/default.dat を読めません（${japanese%。}）。" <<<"$err" || fail "ja_JP.eucJP: $err"
echo "ok: ja_JP.eucJP: $err"

notice UTF-8 LC_ALL= LC_CTYPE=C LC_MESSAGES=ja_JP.UTF-8
grep -qF "$dir/default.dat を読めません（${japanese%。}）。" <<<"$err" || fail "LC_CTYPE=C LC_MESSAGES=ja_JP.UTF-8: $err"
echo "ok: LC_CTYPE=C LC_MESSAGES=ja_JP.UTF-8: $err"

# A folder named in EUC-JP, as a player of that locale names it.
folder="$work/$(printf '問題集' | iconv -f UTF-8 -t EUC-JP)"
mkdir "$folder"
cp "$program" "$folder/pelmora"
dir=$folder
notice EUC-JP LC_ALL=ja_JP.eucJP
grep -qF "$work/問題集/default.dat が見つかりません。" <<<"$err" || fail "folder named in EUC-JP: $err"
echo "ok: a folder named in EUC-JP: $err"
