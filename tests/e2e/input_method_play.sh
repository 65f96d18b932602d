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

# Prints the input context of ibus that has the focus.
input_context() {
  gdbus call --address "$(ibus address)" --dest org.freedesktop.IBus --object-path /org/freedesktop/IBus \
    --method org.freedesktop.DBus.Properties.Get org.freedesktop.IBus CurrentInputContext
}

right="$right_title" wrong="$wrong_title" whole="$answer_title"

# Ends a quiz whose verdict or whole sentence is showing.
finish() {  # pid, the window showing
  [ "$2" = "$whole" ] || { xdotool key Return; window "$whole"; }
  xdotool key Return
  ends_well "$1"
}

# play SENTENCE KEYS...: the quiz on a sentence whose only hideable character
# is its first, answered with the keys.
#
# ibus gives a new window's input context its engine at its own pace, and on a
# loaded machine the first keys can pass before that: they reach the dialog as
# plain letters, and the Enter meant for the input method accepts a wrong
# answer. Such a try says nothing about the dialog and is played again; the
# fault this test is for shows as the right verdict after the first Enter.
play() {
  local dir pid before seen try
  dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' "S1=$1")
  shift
  for try in 1 2 3 4 5; do
    start_ibus
    before=$(input_context)
    "$dir/pelmora" &
    pid=$!
    window "$question_title"
    # Keys sent before Qt's ibus module has its input context reach the dialog directly.
    for _ in $(seq 600); do [ "$(input_context)" != "$before" ] && break; sleep 0.1; done
    [ "$(input_context)" != "$before" ] || fail "the question window never got an input context of ibus"
    # The engine starts in direct input: 半角/全角 turns hiragana on.
    xdotool key Zenkaku_Hankaku
    xdotool key --delay 100 "$@"
    xdotool key Return  # commits the input method's text
    seen=$(first_window 2 "$right" "$wrong")
    [ "$seen" != "$right" ] || fail "the Enter that committed the text also accepted the dialog"
    if [ -z "$seen" ]; then
      xdotool key Return
      seen=$(first_window 60 "$right" "$wrong" "$whole")
      [ -n "$seen" ] || fail "no verdict after the answer was accepted"
      [ "$seen" != "$wrong" ] || fail "the input method's text was judged wrong"
    fi
    finish "$pid" "$seen"
    [ "$seen" = "$right" ] && return 0
    echo "the input method was not ready (try $try); again" >&2
  done
  fail "the input method never took the keys"
}
play 'あい' a
echo "ok: あ typed in hiragana, committed, then accepted"
play '山へ' y a m a space  # converted to kanji
echo "ok: 山 chosen by conversion, committed, then accepted"
