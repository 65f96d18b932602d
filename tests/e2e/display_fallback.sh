#!/usr/bin/env bash
# A display named in the environment that cannot be opened is no crash: the
# quiz plays in the terminal after one line on standard error that says why,
# and ends with status 0. No X server on DISPLAY, an X server that refuses
# this user, no Wayland compositor, no Qt plugin of the name QT_QPA_PLATFORM
# gives; and a DISPLAY that would drive the terminal, named in the line.
# Without a display, a Qt platform named in QT_QPA_PLATFORM is used.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
fallback_game "$program"

# A display number no X server listens on, on a socket or an abstract one.
free=500
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] ||
  grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do free=$((free + 1)); done

# An X server that admits only the holders of its cookie, on a display it
# chooses itself (the server takes every cookie of its file, whatever display
# the entry names).
: >"$work/cookie"
xauth -q -f "$work/cookie" add :0 . "$(mcookie)"
exec 3>"$work/refusing"
Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/refusing" ] && break; sleep 0.1; done
refusing=$(cat "$work/refusing")
[ -n "$refusing" ] || fail "the X server with a cookie did not start"

falls_back "DISPLAY=:$free の X サーバーに接続できません" DISPLAY=":$free"
falls_back "DISPLAY=:$refusing の X サーバーに接続できません" DISPLAY=":$refusing"
falls_back 'WAYLAND_DISPLAY=nonexistent の Wayland コンポジターに接続できません' WAYLAND_DISPLAY=nonexistent
falls_back "WAYLAND_DISPLAY=nonexistent の Wayland コンポジターに接続できません、DISPLAY=:$free の X" \
  WAYLAND_DISPLAY=nonexistent DISPLAY=":$free"
falls_back 'Qt の nosuch プラグインを読み込めません' QT_QPA_PLATFORM=nosuch DISPLAY=":$free"
falls_back "DISPLAY=:$free^[]0;X^G の X" DISPLAY=":$free"$'\e]0;X\a'

# A Qt platform named without any display, such as offscreen, is Qt's to
# show: the quiz waits in its (unseen) window rather than in the terminal.
status=0
printf 'あ\n' | env QT_QPA_PLATFORM=offscreen timeout 5 "$dir/pelmora" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 124 ] || fail "QT_QPA_PLATFORM=offscreen: ended with status $status: $(cat "$work/out" "$work/err")"
! grep -qF "$question_title" "$work/out" || fail "QT_QPA_PLATFORM=offscreen played in the terminal: $(cat "$work/out")"
echo "ok: QT_QPA_PLATFORM=offscreen without a display -> Qt"
