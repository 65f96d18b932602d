#!/usr/bin/env bash
# Builds ペルモラ and runs every test: once as built for players, then the
# Windows program's under Wine, the web version's under node and in
# Chromium, Firefox and WebKit, once more with AddressSanitizer and UndefinedBehaviorSanitizer;
# then fuzzes the sentence file reader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage() { printf '== %s (%d s in): %s\n' "$(date -u +%H:%M:%S)" $((SECONDS - started)) "$*"; }

stage "installing what is missing"
scripts/install-deps.sh all

jobs=$(nproc)
stage "the Linux program and its tests"
# The tests hold the build to no warnings at all.
cmake -S . -B build-test -G Ninja -DPELMORA_WERROR=ON >/dev/null
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$jobs"
tests/package/deb_test.sh build-test

stage "the Windows program and its tests, under Wine"
# The Windows program and its tests, cross-built and run under Wine.
cmake -S . -B build-windows-test -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DPELMORA_WERROR=ON >/dev/null
cmake --build build-windows-test
tests/windows/with-wine.sh ctest --test-dir build-windows-test --output-on-failure -j "$jobs"

stage "the web version, under node and in three browsers"
# The web version: the players' folder, then a build with the tests, whose
# core's unit tests run under node and whose page plays in each engine.
scripts/build-web.sh
(
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # emscripten's optimizer finds Debian's acorn
  emcmake cmake -S . -B build-web-test -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DPELMORA_WERROR=ON >/dev/null
  cmake --build build-web-test
)
ctest --test-dir build-web-test --output-on-failure -j "$jobs"

stage "the Linux program's tests under the sanitizers"
cmake -S . -B build-sanitize -G Ninja -DPELMORA_WERROR=ON -DPELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize
# Without the tests that type into real windows (label desktop): the dialogs
# themselves run under the sanitizers in the Qt dialog tests.
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE desktop

stage "fuzzing the sentence file reader"
# The fuzzer writes what it finds new into a scratch copy, not the seeds.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPELMORA_WERROR=ON -DPELMORA_FUZZ=ON -DPELMORA_TESTS=OFF -DPELMORA_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target sentence_file_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# Its progress lines go to build-fuzz/fuzz.log; this log gets the final
# statistics, or the last lines of the fuzzer's output when it fails.
fuzz_log=build-fuzz/fuzz.log
if ! build-fuzz/sentence_file_fuzzer -max_total_time="${PELMORA_FUZZ_SECONDS:-60}" -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$corpus" fuzz/corpus >"$fuzz_log" 2>&1; then
  tail -n 50 "$fuzz_log"
  echo "the fuzzer failed; its whole output is in $fuzz_log" >&2
  exit 1
fi
grep -E '^(Done|stat::)' "$fuzz_log"
stage "done"
