# A desktop with a screen reader that speaks, for the tests that listen to
# it: sourced after lib.sh, start_speaking_desktop gives the script an
# accessible desktop of its own (lib.sh) and Orca, whose speech goes to
# speech-dispatcher and from there to libao's null driver (there is no
# sound card). What Orca sends to the synthesizer is read back from its
# debug log:
#   mark               waits for Orca to go quiet and remembers how far
#                      the log has come
#   hear NAME          waits until Orca has moved its focus, since the mark,
#                      onto an object named NAME (or NAME and more words)
#                      and has gone quiet; puts what it said since the mark,
#                      one utterance a line, in $work/heard
#   said WHAT TEXT...  fails unless what was heard holds each text once
# Nothing here waits for a fixed time, only for Orca's own log: quiet is
# a log that has not grown for a second.

start_speaking_desktop() {
  start_accessible_desktop
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca-settings"
  # As a desktop with a screen reader on: every application that starts
  # from now on tells the bus of its windows.
  local property
  for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --print-reply --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null
  done
  # Speech to no sound card: the system's configuration, with libao's null driver.
  sed 's|^Include "clients/|Include "/etc/speech-dispatcher/clients/|' /etc/speech-dispatcher/speechd.conf \
    >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
  echo 'AudioOutputMethod "libao"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
  ln -s /etc/speech-dispatcher/modules "$XDG_CONFIG_HOME/speech-dispatcher/modules"
  echo 'default_driver=null' >"$HOME/.libao"
  # Orca writes its log through a buffer, which a file would hold back for
  # long; a terminal is given each line as it comes, and script(1) passes
  # it on at once.
  orca_log="$work/orca.log"
  trap 'end_speech; cleanup' EXIT
  # Orca runs once for each user: another test's Orca (or anybody's) is
  # waited for, never replaced.
  local _
  for _ in $(seq 30); do
    script --quiet --flush --command "orca -u '$work/orca-settings' --debug-file /dev/tty" "$orca_log" \
      </dev/null >/dev/null 2>&1 &
    orca_pid=$!
    pids+=("$orca_pid")
    # Orca greets once it listens to the desktop.
    mark_at=0
    hear_said 'Screen reader on' && return 0
    grep -q 'Another screen reader process is already running' "$orca_log" ||
      fail "Orca did not start: $(tail -n 20 "$orca_log")"
    timeout 300 bash -c 'while pgrep -u "$(id -u)" -x orca >/dev/null; do sleep 0.5; done' ||
      fail "another Orca has run for five minutes"
  done
  fail "another Orca started each time this one was to start"
}

# Orca started speech-dispatcher, which outlives it: ended by its own pid.
# With PELMORA_ORCA_LOG set, Orca's log is kept there.
end_speech() {
  local file
  [ -z "${PELMORA_ORCA_LOG:-}" ] || cp "$orca_log" "$PELMORA_ORCA_LOG" 2>/dev/null || true
  for file in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*; do
    [ -s "$file" ] && kill "$(cat "$file")" 2>/dev/null
  done
  return 0
}

mark() {
  [ "$(stat -c %s "$orca_log")" = "$quiet_at" ] || orca_quiet
  mark_at=$quiet_at
}

# Waits until Orca's log has not grown for a moment (ten looks at it, a
# tenth of a second apart), a minute at most; keeps its size in quiet_at.
quiet_at=-1
orca_quiet() {
  local size last=-1 still=0
  for _ in $(seq 600); do
    size=$(stat -c %s "$orca_log")
    if [ "$size" = "$last" ]; then
      still=$((still + 1))
      [ "$still" -ge 10 ] && quiet_at=$size && return 0
    else
      still=0
      last=$size
    fi
    sleep 0.1
  done
  fail "Orca never went quiet: $(tail -n 5 "$orca_log")"
}

since_mark() {
  tail -c +"$((mark_at + 1))" "$orca_log" | tr -d '\r'
}

# What Orca sent to the synthesizer since the mark, its markup taken away.
spoken_since_mark() {
  since_mark | sed -n "s/^[0-9:.]* - SPEECH DISPATCHER: Speaking '\(.*\)' *\$/\1/p" | sed 's/<[^>]*>//g; s/ *$//'
}

# Waits until Orca has moved its focus, since the mark, onto an object of
# that name (which may go on after a space), then for Orca to go quiet, and
# keeps what it said.
hear() {  # name
  local _
  for _ in $(seq 600); do
    focus_moved_to "$1" && break
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(tail -n 20 "$orca_log")"
    sleep 0.1
  done
  focus_moved_to "$1" || fail "Orca's focus never reached '$1'; it said: $(spoken_since_mark | paste -sd '|')"
  orca_quiet
  spoken_since_mark >"$work/heard"
}

focus_moved_to() {  # name
  since_mark | sed -n 's/^[0-9:.]* - ORCA: Changing locusOfFocus from .* to \[[^|]*| \(.*\)\]\. Notify: .*$/\1/p' |
    awk -v name="$1" '$0 == name || index($0, name " ") == 1 { found = 1 } END { exit !found }'
}

# Waits for Orca to say the words; returns 1 if Orca ends first.
hear_said() {  # words Orca says
  local _
  for _ in $(seq 600); do
    spoken_since_mark | grep -qF -- "$1" && return 0
    kill -0 "$orca_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  fail "Orca never said '$1': $(tail -n 20 "$orca_log")"
}

# Fails unless Orca said each of the texts exactly once since the mark
# (within one utterance or across them), and said no utterance twice in a
# row.
said() {  # what for, texts...
  local what=$1 all text times
  shift
  all=$(paste -sd ' ' "$work/heard")
  for text in "$@"; do
    times=$({ grep -oF -- "$text" <<<"$all" || true; } | wc -l)
    [ "$times" = 1 ] || fail "$what: Orca said '$text' $times times; it said: $(paste -sd '|' "$work/heard")"
  done
  [ -z "$(uniq -d "$work/heard")" ] || fail "$what: Orca said this twice in a row: $(uniq -d "$work/heard" | paste -sd '|')"
  echo "ok: $what: $(paste -sd '|' "$work/heard")"
}
