#!/usr/bin/env bash
# Builds ペルモラ and plays one quiz on the sample sentences.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DPELMORA_TESTS=OFF >/dev/null
cmake --build build
exec build/pelmora
