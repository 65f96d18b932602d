#!/usr/bin/env bash
# Japanese typed the way players type it: through an input method (ibus with
# the anthy engine) into the question window, under a real X server with a
# D-Bus session and a Japanese keyboard. The Enter that commits the input
# method's text must not also accept the dialog; the next Enter does.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# anthy's engine is a python3 program: the system's, not another on PATH.
export PATH=/usr/bin:/bin
# ibus keeps its settings and its address in the home directory: a new user's.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_x
setxkbmap -model jp106 -layout jp  # for the 半角/全角 key
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
export QT_IM_MODULE=ibus

# Starts ibus with the anthy engine anew, in direct input as a new user
# finds it (the engine keeps its input mode from one window to the next).
ibus_pid=
start_ibus() {
  if [ -n "$ibus_pid" ]; then
    kill "$ibus_pid"
    wait "$ibus_pid" || true
  fi
  ibus-daemon --xim --panel=disable >"$work/ibus.log" 2>&1 &
  ibus_pid=$!
  pids+=("$ibus_pid")
  # The engine can be chosen once the daemon has started.
  for _ in $(seq 100); do ibus engine anthy 2>/dev/null && break; sleep 0.1; done
  [ "$(ibus engine)" = anthy ] || fail "ibus did not take the anthy engine: $(cat "$work/ibus.log")"
}

# play SENTENCE KEYS...: the quiz on a sentence whose only hideable character
# is its first, answered with the keys.
play() {
  local dir
  dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' "S1=$1")
  shift
  start_ibus
  "$dir/pelmora" &
  local pid=$!
  window '問題だよん - ペルモラ'
  # Qt's ibus module connects to ibus once the program runs: give it time, or
  # the keys reach the dialog directly.
  sleep 1
  # The engine starts in direct input: 半角/全角 turns hiragana on.
  xdotool key Zenkaku_Hankaku
  xdotool key --delay 100 "$@"
  xdotool key Return  # commits the input method's text
  sleep 1
  [ -z "$(xdotool search --onlyvisible --name '正解' 2>/dev/null)" ] ||
    fail "the Enter that committed the text also accepted the dialog"
  xdotool key Return
  window '正解だよ、おめでとっ'
  xdotool key Return
  window '正解はこれっ'
  xdotool key Return
  ends_well "$pid"
}

play 'あい' a
echo "ok: あ typed in hiragana, committed, then accepted"
play '山へ' y a m a space  # converted to kanji
echo "ok: 山 chosen by conversion, committed, then accepted"
