#!/usr/bin/env bash
# The whole program in the terminal, on the sample, answered with one
# character, with a line of 100 MB, and with /dev/zero (a line without end).
# The goal: a long answer costs no memory to speak of, at most 2 MiB of peak
# resident memory over the one character's (medians of three plays).
#   bench/long_answer.sh [BUILD_DIR]
# Ends with status 1 when the goal is missed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
[ -x "$build/pelmora" ] || { echo "no program at $build/pelmora" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

. "$here/lib.sh"
program=$work/sample/pelmora

short() { echo あ; }
long() { printf あ; head -c 100M /dev/zero | tr '\0' x; echo; }
endless() { cat /dev/zero; }

status=0
printf '%-8s %10s %10s %s\n' answer 'peak KiB' 'limit KiB' verdict
for answer in short long endless; do
  for _ in 1 2 3; do
    # A long line outlasts the program, which stops reading: its writer then
    # ends on SIGPIPE, unseen here.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
      timeout 60 /usr/bin/time -f %M -o "$work/time.out" "$program" >/dev/null < <("$answer")
    cat "$work/time.out" >>"$work/$answer.kib"
  done
  kib=$(median "$work/$answer.kib")
  [ "$answer" = short ] && limit=$((kib + 2048))
  verdict=ok
  if [ "$kib" -gt "$limit" ]; then
    verdict='over the goal'
    status=1
  fi
  printf '%-8s %10d %10d %s\n' "$answer" "$kib" "$limit" "$verdict"
done
exit "$status"
