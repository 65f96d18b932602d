#!/usr/bin/env bash
# The size map of the web programs (the quiz and the check): the same build as
# scripts/build-web.sh, linked with its function names kept, in
# build-web-sizes/; prints the code's size by origin and the largest
# functions.
#   bench/web/size_map.sh [TOP]
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web-sizes -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF \
  -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null
cmake --build build-web-sizes --target pelmora pelmora_check >/dev/null
for program in pelmora pelmora-check; do
  python3 bench/web/size_map.py "build-web-sizes/site/$program.wasm" "${1:-15}"
done
