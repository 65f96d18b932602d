#!/usr/bin/env bash
# Start-up time under Wine: from the start of pelmora.exe until its question
# dialog is on screen, against the minimal Win32 program that shows a dialog
# of the same kind with the same manifest (minimal_dialog.cpp). The goal: at
# most 1.15 times as long, in the median of the pairs' ratios.
#   bench/windows/startup.sh PELMORA_EXE MINIMAL_EXE DRIVER_EXE [PAIRS]
# PAIRS (default 21) runs of each. The test driver starts the program itself
# (CreateProcessW), reads the clock (QueryPerformanceCounter) as soon as a
# visible window with the question's title belongs to it (looking every 5 ms)
# and then ends it. The programs take turns, each pair's first run alternating
# between them; one run of each before the pairs warms the caches and is not
# counted. Runs in its own Wine prefix and virtual display unless WINEPREFIX
# is set already.
set -euo pipefail
[ $# -ge 3 ] || { sed -n '2,12s/^# \?//p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
[ -n "${WINEPREFIX:-}" ] || exec "$here/../../tests/windows/with-wine.sh" "$0" "$@"

pelmora=$(realpath "$1") minimal=$(realpath "$2") driver=$(realpath "$3") pairs=${4:-21}
[ -f "$(dirname "$pelmora")/default.dat" ] || { echo "no default.dat beside $pelmora" >&2; exit 1; }
export LC_ALL=C.UTF-8  # the title reaches the driver as UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds from the start of the program (a path here) to its dialog. The
# driver writes to files: Wine's services, started on demand, would keep a
# pipe open.
time_to_dialog() {  # program
  wine "$driver" launch "Z:${1//\//\\}" window '問題だよん - ペルモラ' elapsed kill >"$work/ms" 2>"$work/log" ||
    { cat "$work/log" >&2; exit 1; }
  cat "$work/ms"
}

median() {  # file of numbers, one a line
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

time_to_dialog "$pelmora" >/dev/null
time_to_dialog "$minimal" >/dev/null
for ((i = 0; i < pairs; i++)); do
  if ((i % 2)); then
    time_to_dialog "$minimal" >>"$work/minimal"
    time_to_dialog "$pelmora" >>"$work/pelmora"
  else
    time_to_dialog "$pelmora" >>"$work/pelmora"
    time_to_dialog "$minimal" >>"$work/minimal"
  fi
done

report() {  # name, file
  printf '%-15s median %7.1f ms   runs: %s\n' "$1" "$(median "$2")" "$(sort -n "$2" | xargs printf '%.0f ')"
}
report pelmora.exe "$work/pelmora"
report 'minimal dialog' "$work/minimal"
# Both runs of a pair share the machine's load of the moment, so the ratios
# of pairs show less of it than the ratio of the medians; their middle half
# shows how much the load still moved them.
paste "$work/pelmora" "$work/minimal" | awk '{ print $1 / $2 }' | sort -n >"$work/ratios"
awk -v p="$(median "$work/pelmora")" -v m="$(median "$work/minimal")" 'BEGIN { printf "ratio of the medians  %.3f\n", p / m }'
awk -v r="$(median "$work/ratios")" '{ v[NR] = $1 } END {
  q = int((NR + 3) / 4)
  printf "median pair ratio     %.3f (goal: at most 1.15, %s); the middle half of the pairs %.3f to %.3f\n", r,
    r <= 1.15 ? "met" : "missed", v[q], v[NR + 1 - q]
}' "$work/ratios"
