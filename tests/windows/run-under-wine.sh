#!/usr/bin/env bash
# Runs a Windows test program under Wine, for ctest. A test program always
# prints something, so one that fails before printing anything at all never
# got to run: Wine, on a loaded machine, now and then fails to start a
# program. Such a program is started once more, saying so on standard error;
# the second run's output and status are the test's.
#   tests/windows/run-under-wine.sh unit_tests.exe --gtest_filter=...
set -uo pipefail

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2; do
  wine "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$try" -eq 2 ]; then
    cat "$out"
    cat "$err" >&2
    exit "$status"
  fi
  echo "run-under-wine: $1 ended with status $status before printing anything; starting it again" >&2
done
