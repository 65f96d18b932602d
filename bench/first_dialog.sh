#!/usr/bin/env bash
# Time from the start to the first Qt dialog (the question window, visible on
# a virtual X server), with the sample and with a 7 MB dense and a 7 MB sparse
# sentence file, against a bare Qt program that asks the same question with
# QInputDialog::getText (bare_dialog, built with the tests). The goals, as
# medians of the ratios of paired runs: at most 1.10 times the bare program
# with the sample, 1.20 with the 7 MB files.
#   bench/first_dialog.sh [BUILD_DIR] [PAIRS]
# BUILD_DIR (default build-test) holds both programs; PAIRS (default 15)
# rounds start each program once, another first each time, after one
# uncounted start of each. Each start is timed by first_window (built with
# them), which the X server tells when the window is mapped: it takes no
# processor time from the program while it waits. Ends with status 1 when a
# goal is missed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build-test}") pairs=${2:-15}
for program in pelmora bare_dialog first_window; do
  [ -x "$build/$program" ] || { echo "no program at $build/$program" >&2; exit 2; }
done
. "$here/lib.sh"
mkdir "$work/bare"
cp "$build/bare_dialog" "$work/bare/pelmora"
runs=(bare "${cases[@]}")

. "$here/../tests/xvfb.sh"
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x800 || { echo "Xvfb did not start" >&2; exit 2; }
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY

# Microseconds until the question window shows; then the program is ended.
first_dialog() {  # case
  "$build/first_window" '問題だよん - ペルモラ' "$work/$1/pelmora" 2>/dev/null || { echo "no question window from $1" >&2; exit 2; }
}

for c in "${runs[@]}"; do first_dialog "$c" >/dev/null; done
for ((round = 0; round < pairs; round++)); do
  for ((k = 0; k < ${#runs[@]}; k++)); do
    c=${runs[(round + k) % ${#runs[@]}]}
    first_dialog "$c" >>"$work/$c.us"
  done
done

status=0
printf '%-7s %9s %12s %5s %s\n' file 'median ms' 'pair ratio' goal verdict
printf '%-7s %9.1f\n' bare "$(median "$work/bare.us" | awk '{ print $1 / 1000 }')"
for c in "${cases[@]}"; do
  goal=1.20
  [ "$c" = sample ] && goal=1.10
  paste "$work/$c.us" "$work/bare.us" | awk '{ print $1 / $2 }' >"$work/$c.ratios"
  ratio=$(median "$work/$c.ratios")
  verdict=met
  if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
    verdict=missed
    status=1
  fi
  printf '%-7s %9.1f %12.3f %5s %s\n' "$c" "$(median "$work/$c.us" | awk '{ print $1 / 1000 }')" "$ratio" "$goal" "$verdict"
done
exit "$status"
