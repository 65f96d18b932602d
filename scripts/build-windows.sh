#!/usr/bin/env bash
# Cross-builds ペルモラ for Windows (x86-64) into build-windows/: pelmora.exe
# with the sample default.dat beside it. With "package", also the zip and the
# setup program (cpack -G ZIP and -G NSIS).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF >/dev/null
cmake --build build-windows
if [ "${1:-}" = package ]; then
  (cd build-windows && cpack -G ZIP && cpack -G NSIS)
fi
