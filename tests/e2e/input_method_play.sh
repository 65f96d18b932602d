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

# The path of the input context of ibus that has the focus.
input_context() {
  gdbus call --address "$(ibus address)" --dest org.freedesktop.IBus --object-path /org/freedesktop/IBus \
    --method org.freedesktop.DBus.Properties.Get org.freedesktop.IBus CurrentInputContext |
    grep -o "/org/freedesktop/IBus/InputContext_[0-9]*" || true
}

right="$right_title" wrong="$wrong_title" whole="$answer_title"

# Prints the first verdict window shown, or nothing.
verdict_shown() {
  local title
  for title in "$right" "$wrong"; do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && echo "$title" && return 0
  done
  return 0
}

# play SENTENCE ANSWER KEYS...: the quiz on a sentence whose only hideable
# character is its first, ANSWER, typed with the keys. The keys wait until
# the question window's input context has the focus; the Enter that
# commits the text is followed by Ctrl+A Ctrl+C, and once the field's text
# is on the clipboard the dialog has handled that Enter without closing.
play() {
  local dir pid before context copied seen
  dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' "S1=$1")
  local answer=$2
  shift 2
  start_ibus
  before=$(input_context)
  "$dir/pelmora" &
  pid=$!
  window "$question_title"
  # ibus moves its engine to an input context as the context takes the focus;
  # keys sent before that reach the dialog as plain letters.
  for _ in $(seq 600); do
    context=$(input_context)
    [ -n "$context" ] && [ "$context" != "$before" ] && break
    sleep 0.1
  done
  [ -n "$context" ] && [ "$context" != "$before" ] || fail "the question window never got an input context of ibus"
  # The engine starts in direct input: 半角/全角 turns hiragana on.
  xdotool key Zenkaku_Hankaku
  xdotool key --delay 100 "$@"
  xdotool key Return  # commits the input method's text
  xdotool key ctrl+a ctrl+c
  copied= seen=
  for _ in $(seq 600); do
    seen=$(verdict_shown)
    [ -z "$seen" ] || break
    copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -z "$copied" ] || break
    sleep 0.1
  done
  [ -z "$seen" ] || fail "the Enter that committed the text also accepted the dialog ($seen)"
  [ "$copied" = "$answer" ] || fail "the field holds '$copied' after the Enter that committed '$answer'"
  xdotool key Return
  seen=$(first_window 60 "$right" "$wrong")
  [ -n "$seen" ] || fail "no verdict after the answer was accepted"
  [ "$seen" = "$right" ] || fail "the input method's text was judged wrong"
  xdotool key Return
  window "$whole"
  xdotool key Return
  ends_well "$pid"
}
play 'あい' あ a
echo "ok: あ typed in hiragana, committed, then accepted"
play '山へ' 山 y a m a space  # converted to kanji
echo "ok: 山 chosen by conversion, committed, then accepted"
