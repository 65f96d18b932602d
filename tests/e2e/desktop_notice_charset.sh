#!/usr/bin/env bash
# The Qt program's copy of an error notice on standard error is written in
# the locale's character set, as a terminal of that locale reads it: in
# ja_JP.eucJP, the file's folder named in EUC-JP and the system's description
# of the error come out in EUC-JP.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
locale -a | grep -qx ja_JP.eucjp || fail "the locale ja_JP.eucJP is missing: scripts/install-deps.sh all generates it"

folder="$work/$(printf '問題集' | iconv -f UTF-8 -t EUC-JP)"
mkdir "$folder"
cp "$program" "$folder/pelmora"
ln -s default.dat "$folder/default.dat"  # a link to itself: the system's own error

start_x
unset WAYLAND_DISPLAY LANGUAGE
LC_ALL=ja_JP.eucJP "$folder/pelmora" 2>"$work/err" &
pid=$!
# The box's title is in compound text, which xdotool cannot match by name.
id=$(timeout 60 xdotool search --sync --onlyvisible --class pelmora | head -n 1) || fail "no notice box"
xdotool windowfocus --sync "$id" key Return
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end"
wait "$pid" || status=$?
[ "$status" = 1 ] || fail "exit status $status"
err=$(iconv -f EUC-JP -t UTF-8 <"$work/err") || fail "standard error is not EUC-JP: $(cat -v "$work/err")"
japanese=$(LC_ALL=ja_JP.UTF-8 python3 -c 'import errno, locale, os, sys
locale.setlocale(locale.LC_ALL, "")
sys.stdout.buffer.write(os.strerror(errno.ELOOP).encode())')
grep -qF "$work/問題集/default.dat を読めません（${japanese%。}）。" <<<"$err" || fail "standard error: $err"
echo "ok: ja_JP.eucJP: $err"
