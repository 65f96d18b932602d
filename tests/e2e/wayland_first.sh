#!/usr/bin/env bash
# With a Wayland compositor and an X server both at hand, the dialogs open on
# Wayland: the question window is made there, not on X nor in the terminal.
# The compositor is Weston without a screen.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset WAYLAND_SOCKET QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')

start_x
weston --backend=headless-backend.so --socket=pelmora-test --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pelmora-test" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/pelmora-test" ] || fail "Weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=pelmora-test

# Qt 6.4's Wayland input method support crashes on a compositor without a
# seat, as Weston without a screen is; the plain input method has none.
# WAYLAND_DEBUG has libwayland log the requests, the window's title among them.
WAYLAND_DEBUG=1 QT_IM_MODULE=none "$dir/pelmora" >"$work/out" 2>"$work/err" &
pid=$!
pids+=("$pid")
for _ in $(seq 200); do
  grep -qF "set_title(\"$question_title\")" "$work/err" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/err")"
  sleep 0.1
done
grep -qF "set_title(\"$question_title\")" "$work/err" || fail "no question window on Wayland: $(cat "$work/out")"
[ -z "$(xdotool search --name "^$question_title\$" 2>/dev/null)" ] || fail "the question opened on X as well"
[ ! -s "$work/out" ] || fail "the question went to the terminal: $(cat "$work/out")"
echo "ok: the question opened on Wayland"
