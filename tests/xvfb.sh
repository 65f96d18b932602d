# A virtual X server for scripts that show windows: sourced, it gives
#   start_xvfb DIR WIDTHxHEIGHT
# which starts Xvfb with a screen of that size, keeps its display number in
# DIR, exports DISPLAY and leaves the server's pid in xvfb_pid; it returns 1
# when the server does not start within ten seconds. The caller ends it.
#
# The server never resets: by default Xvfb does whenever its last client
# leaves, as each xdotool call and the program's own check for a display do,
# and drops a connection still being made at that moment, so a window search
# could fail to open the display.
start_xvfb() {  # dir size
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}
