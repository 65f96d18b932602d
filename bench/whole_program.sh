#!/usr/bin/env bash
# The whole program in the terminal, answer piped in, on a 7 MB dense and a
# 7 MB sparse sentence file against the shipped sample, each both settled and
# written anew just before each of its plays (fresh-dense, fresh-sparse), as
# by an author who saves and starts at once. A hundred draws miss in the
# sparse file before the quiz looks through the entries a draw can reach.
# The goals: at
# most 1.15 times the sample's wall time (medians of the paired runs), and a
# peak memory of at most the sample's plus twice the file's size.
#   bench/whole_program.sh [BUILD_DIR] [PAIRS]
# BUILD_DIR (default build) holds the program; PAIRS (default 15) rounds
# each play every file once. Each file lies beside a copy of the program; the
# rounds start with another each time, after one uncounted play of each.
# Ends with status 1 when a goal is missed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}") pairs=${2:-15}
[ -x "$build/pelmora" ] || { echo "no program at $build/pelmora" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

. "$here/lib.sh"
for c in fresh-dense fresh-sparse; do
  mkdir "$work/$c"
  cp "$build/pelmora" "$work/$c/"
  cases+=("$c")
done

# Writes a fresh case's file anew; the other files stay as they are.
rewrite() {  # case
  [[ $1 != fresh-* ]] || cp "$work/${1#fresh-}/default.dat" "$work/$1/default.dat"
}

play() {  # case
  echo あ | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$work/$1/pelmora" >/dev/null
}

# Wall time in microseconds, paired runs.
for c in "${cases[@]}"; do rewrite "$c"; play "$c"; done
for ((round = 0; round < pairs; round++)); do
  for ((k = 0; k < ${#cases[@]}; k++)); do
    c=${cases[(round + k) % ${#cases[@]}]}
    rewrite "$c"
    start=${EPOCHREALTIME/./}
    play "$c"
    end=${EPOCHREALTIME/./}
    echo $((end - start)) >>"$work/$c.us"
  done
done

# Peak resident memory in KiB, from separate runs: /usr/bin/time costs time.
for c in "${cases[@]}"; do
  for ((round = 0; round < 3; round++)); do
    rewrite "$c"
    echo あ | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 /usr/bin/time -f %M -o "$work/time.out" \
      "$work/$c/pelmora" >/dev/null
    cat "$work/time.out" >>"$work/$c.kib"
  done
done

status=0
sample_us=$(median "$work/sample.us") sample_kib=$(median "$work/sample.kib")
printf '%-12s %9s %9s %7s %10s %10s %s\n' file bytes 'median ms' ratio 'peak KiB' 'limit KiB' verdict
for c in "${cases[@]}"; do
  bytes=$(stat -c %s "$work/$c/default.dat")
  us=$(median "$work/$c.us") kib=$(median "$work/$c.kib")
  limit=$((sample_kib + 2 * bytes / 1024))
  read -r ms ratio < <(awk -v us="$us" -v s="$sample_us" 'BEGIN { printf "%.2f %.3f\n", us / 1000, us / s }')
  verdict=ok
  if [ "$c" != sample ] && { awk -v r="$ratio" 'BEGIN { exit !(r > 1.15) }' || [ "$kib" -gt "$limit" ]; }; then
    verdict='over the goal'
    status=1
  fi
  printf '%-12s %9d %9s %7s %10d %10d %s\n' "$c" "$bytes" "$ms" "$ratio" "$kib" "$limit" "$verdict"
done
exit "$status"
