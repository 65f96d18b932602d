# Helpers for the tests that run the built program from outside.
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../texts.sh"

work=$(mktemp -d)
pids=()  # what the script started in the background, ended with it
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  # A document portal that a test's D-Bus session started mounts itself in
  # the test's runtime folder, which cannot go while it is mounted.
  awk -v work="$work/" 'index($2, work) == 1 { print $2 }' /proc/mounts | while read -r mount; do
    fusermount3 -uz "$mount" 2>/dev/null || fusermount -uz "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Copies the program into a fresh game directory beside a default.dat made
# from the given lines (UTF-8 here, written as code page 932 with CR LF).
# Prints the directory.
game() {
  local program=$1 dir
  shift
  dir=$(mktemp -d "$work/game.XXXXXX")
  cp "$program" "$dir/pelmora"
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$dir/default.dat"
  echo "$dir"
}

# Starts a virtual X server for the rest of the script and points DISPLAY at
# it; its screen is 1024x768 unless a size is given.
start_x() {  # [WIDTHxHEIGHT]
  local started=0
  start_xvfb "$work" "${1:-1024x768}" || started=$?
  pids+=("$xvfb_pid")
  [ "$started" = 0 ] || fail "Xvfb did not start"
}

# An accessible desktop of the script's own: an X server, a D-Bus session,
# the accessibility bus and a window manager, with the home and runtime
# folders in $work.
start_accessible_desktop() {
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_x
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
  pids+=("$(cat "$work/bus.pid")")
  DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  pids+=($!)
  # The window manager touches a file once it manages the screen: a window
  # mapped before then may never be given the focus.
  openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
  [ -e "$work/wm-ready" ] || fail "the window manager did not start: $(cat "$work/openbox.log")"
  gdbus wait --session --timeout 10 org.a11y.Bus >/dev/null || fail "the accessibility bus did not start: $(cat "$work/at-spi.log")"
}

# Gives each of the characters a key of its own on the X server, so that
# typing them later changes no keyboard map: xdotool's own remapping races a
# slow program, which may read the map only after xdotool has put it back.
# Call after start_x and before starting the program, in a UTF-8 locale.
bind_keys() {
  local free i
  read -r -a free <<<"$(xmodmap -pke | awk 'NF == 3 { printf "%s ", $2 }')"
  [ ${#free[@]} -ge $# ] || fail "no free keys on the X server"
  for ((i = 1; i <= $#; i++)); do
    xmodmap -e "keycode ${free[i - 1]} = $(keysym "${!i}")"
  done
}

keysym() {  # character
  printf 'U%04X' "'$1"
}

# Types the text, each of its characters bound by bind_keys.
type_bound() {
  local i
  for ((i = 0; i < ${#1}; i++)); do
    xdotool key "$(keysym "${1:i:1}")"
  done
}

# The titles of the windows shown, in one line.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf "'%s' " "$(xdotool getwindowname "$id")"
  done
}

# Waits for the window with exactly this title, checks it and gives it the focus;
# its id is left in window_id. A loaded machine can take many seconds to show a
# window; only a failure waits the whole minute.
window() {
  local id name
  id=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) ||
    fail "no window titled '$1'; the windows shown: $(shown_windows)"
  name=$(xdotool getwindowname "$id")
  [ "$name" = "$1" ] || fail "window title is '$name', not '$1'"
  xdotool windowfocus --sync "$id"
  window_id=$id
}

# Prints the first of the titles that a visible window has within the seconds
# given, or nothing.
first_window() {  # seconds title...
  local seconds=$1 title _
  shift
  for _ in $(seq $((seconds * 10))); do
    for title in "$@"; do
      xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && echo "$title" && return 0
    done
    sleep 0.1
  done
}

# For the tests of falling back to the terminal: no display named, a runtime
# folder of the test's own, and in $dir a game of the sentence あい, whose
# only playable position is 1: the answer is always あ.
fallback_game() {  # program
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dir=$(game "$1" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
}

# Plays the game in $dir with the environment given (assignments, then
# perhaps a command, such as prlimit, that runs the rest) and fails unless
# the quiz is played in the terminal and the answer judged, after one line
# on standard error that says why no window opens and says what is given.
# Lines that say a setting was ignored may come before it. The program is
# given 20 seconds: a program that waits for a display fails.
falls_back() {  # what the line must say, then the environment
  local says=$1 status=0 err
  shift
  printf 'あ\n' | env XAUTHORITY="$work/none" "$@" timeout 20 "$dir/pelmora" >"$work/out" 2>"$work/err" || status=$?
  err=$(cat "$work/err")
  [ "$status" = 0 ] || fail "status $status with $*: $err"
  grep -qxF "[i] $right_title" "$work/out" || fail "no quiz in the terminal with $*: $(cat "$work/out")"
  [ "$(grep -vc '無視します。$' "$work/err")" = 1 ] || fail "not one line on standard error with $*: $err"
  grep -qF 'ウィンドウを開けないため、端末で出題します' <<<"$err" || fail "no reason with $*: $err"
  grep -qF -- "$says" <<<"$err" || fail "standard error does not say '$says' with $*: $err"
  inert "$err"
  echo "ok: ${*@Q} -> the terminal"
}

# Waits for the program to end and fails unless it ends with status 0.
ends_well() {  # pid
  local status=0
  timeout 20 tail --pid="$1" -f /dev/null || fail "the program did not end"
  wait "$1" || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
}

# A sentence that would drive a terminal if its text reached it as sent: a
# window title (ESC ] 0 ; X BEL), red text (ESC [ 31 m), a C1 CSI (U+009B)
# and DEL. Its characters, as the quiz holds them and as the terminal shows
# them (caret notation).
control_chars=(あ $'\e' ']' 0 ';' X $'\a' $'\e' '[' 3 1 m $'\xc2\x9b' $'\x7f' い)
control_shown=(あ '^[' ']' 0 ';' X '^G' '^[' '[' 3 1 m 'M-^[' '^?' い)

# Like game, with that sentence, written in UTF-8: code page 932 has no C1 controls.
control_game() {
  local dir sentence
  dir=$(game "$1")
  sentence=$(printf '%s' "${control_chars[@]}")
  printf '[Sentences]\r\nMaxEntryNum=1\r\nS1=%s\r\n' "$sentence" >"$dir/default.dat"
  echo "$dir"
}

# Prints the index in control_shown of the character that the puzzle line hides.
hidden_control() {
  local i shown
  for i in "${!control_shown[@]}"; do
    shown=("${control_shown[@]}")
    shown[i]=○
    [ "$(printf '%s' "${shown[@]}")" = "$1" ] && echo "$i" && return 0
  done
  fail "puzzle '$1' hides no character of the sentence"
}

# Fails when the text holds a control character other than a line feed.
inert() {
  ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' <<<"$1" || fail "control characters in: $1"
}
