#!/usr/bin/env bash
# What a first visit to the quiz downloads, each file compressed with gzip
# -9 as a static host serves it: the page with its style and scripts (or,
# in a build before they were written into it, those files beside it), and
# the WebAssembly. Goal: at most 45 KB (45,000 bytes) together. The files a
# visit fetches besides (the service worker, the manifest, the tab's icon) are
# listed after the sum. Then, measured in Chromium (bench/web/visits.mjs),
# what a first visit downloads with what the service worker keeps, and what
# the update to a build with one file changed downloads.
#   bench/web/size.sh [BUILD_DIR]     (default build-web/site)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build-web/site}")
[ -f "$build/pelmora.wasm" ] || { echo "no page in $build: run scripts/build-web.sh" >&2; exit 2; }

gz() { gzip -9c "$build/$1" | wc -c; }
total=0
printf '%-22s %9s %9s\n' file bytes gzip
for f in index.html pelmora.css page.js quiz.js pelmora.js pelmora.wasm; do
  [ -f "$build/$f" ] || continue
  size=$(stat -c %s "$build/$f") packed=$(gz "$f")
  total=$((total + packed))
  printf '%-22s %9d %9d\n' "$f" "$size" "$packed"
done
verdict=met
[ "$total" -le 45000 ] || verdict=missed
printf '%-22s %9s %9d  goal 45000 %s\n' together '' "$total" "$verdict"
for f in sw.js manifest.webmanifest icon-192.png; do
  [ -f "$build/$f" ] && printf '%-22s %9d %9d  (besides)\n' "$f" "$(stat -c %s "$build/$f")" "$(gz "$f")"
done
PELMORA_WEB_DIR=$build node "$here/visits.mjs"
[ "$verdict" = met ]
