#!/usr/bin/env bash
# Builds ペルモラ for the browser into build-web/: the pages, their scripts,
# the WebAssembly, the sample default.dat, the icons, the manifest and the
# service worker, a folder for any static web host. With "package", also
# build-web/pelmora-<version>-web.zip, that folder in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
# Emscripten's JavaScript optimizer needs Debian's acorn, which a node other
# than Debian's, first on the PATH, does not search for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Built for speed (-O3), which reads a big sentence file in two thirds of the
# time that the smallest code (-Oz) takes, for 15 KB more of compressed
# WebAssembly: 70 KB.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF >/dev/null
cmake --build build-web
if [ "${1:-}" = package ]; then
  cmake --build build-web --target web_package
fi
