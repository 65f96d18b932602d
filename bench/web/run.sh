#!/usr/bin/env bash
# The web version's benchmarks: what a first visit downloads (size.sh) and
# the time to the question box against a bare page (startup.mjs), on the
# players' build, in Chromium, Firefox and WebKit (or the engines named),
# the browsers pinned to the cores in PELMORA_BENCH_CPUS (taskset's list,
# default 12,13,14), which nothing else should use meanwhile.
# Prints the figures; ends with status 1 when a goal is missed.
#   bench/web/run.sh [BUILD_DIR] [PAIRS] [ENGINE...]     (default build-web/site, 41 pairs, all three)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build-web/site}")
[ -d "$here/../../tests/web/e2e/node_modules" ] || { echo "needs tests/web/e2e's node packages: scripts/install-deps.sh all" >&2; exit 2; }
status=0
"$here/size.sh" "$build" || status=1
echo
PELMORA_WEB_DIR=$build taskset -c "${PELMORA_BENCH_CPUS:-12,13,14}" node "$here/startup.mjs" "${2:-41}" "${@:3}" || status=1
exit "$status"
