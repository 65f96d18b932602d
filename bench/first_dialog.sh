#!/usr/bin/env bash
# Time from the start to the first Qt dialog (the question window, visible on
# a virtual X server) with a 7 MB dense and a 7 MB sparse sentence file,
# against the 64-sentence sample. The goal: at most 1.15 times the sample's
# time (medians of the paired runs).
#   bench/first_dialog.sh [BUILD_DIR] [PAIRS]
# BUILD_DIR (default build) holds the program; PAIRS (default 11) rounds each
# start every file once, another first each time, after one uncounted start
# of each. The window is looked for as fast as xdotool can be run, about
# every few milliseconds, which bounds the precision. Ends with status 1 when
# the goal is missed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}") pairs=${2:-11}
[ -x "$build/pelmora" ] || { echo "no program at $build/pelmora" >&2; exit 2; }
. "$here/lib.sh"

. "$here/../tests/xvfb.sh"
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x800 || { echo "Xvfb did not start" >&2; exit 2; }
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY

# Microseconds until the question window shows; then the program is ended.
first_dialog() {  # case
  local start pid
  start=${EPOCHREALTIME/./}
  "$work/$1/pelmora" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^問題だよん - ペルモラ$' >/dev/null 2>&1; do :; done
  echo $((${EPOCHREALTIME/./} - start))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

for c in "${cases[@]}"; do first_dialog "$c" >/dev/null; done
for ((round = 0; round < pairs; round++)); do
  for ((k = 0; k < 3; k++)); do
    c=${cases[(round + k) % 3]}
    first_dialog "$c" >>"$work/$c.us"
  done
done

status=0
sample_us=$(median "$work/sample.us")
printf '%-7s %9s %7s %s\n' file 'median ms' ratio verdict
for c in "${cases[@]}"; do
  us=$(median "$work/$c.us")
  read -r ms ratio < <(awk -v us="$us" -v s="$sample_us" 'BEGIN { printf "%.1f %.3f\n", us / 1000, us / s }')
  verdict=ok
  if [ "$c" != sample ] && awk -v r="$ratio" 'BEGIN { exit !(r > 1.15) }'; then
    verdict='over the goal'
    status=1
  fi
  printf '%-7s %9s %7s %s\n' "$c" "$ms" "$ratio" "$verdict"
done
exit "$status"
