#!/usr/bin/env bash
# Makes the setup program and starts it under Wine as a person would: its
# first page shows the license, with the terms of LICENSE. Cancel there ends
# the setup with nothing installed. Runs inside tests/windows/with-wine.sh and
# reads the page through the test driver.
#   setup_license_test.sh CPACK BUILD VERSION DRIVER.EXE
set -euo pipefail
cpack=$1 build=$2 version=$3 driver=$4
. "$(dirname "$0")/../package/lib.sh"

setup=$(package "$cpack" "$build" NSIS "pelmora-$version-win64.exe")
exe=$(windows_path "$setup")

# NSIS titles its window "<name> Setup " (with a blank at the end); 1000 is
# the text box of the license page, 2 is Cancel. Wine on a loaded machine now
# and then fails to start a program at all: a setup that ended without a
# window is started once more, saying so.
for try in 1 2; do
  wine "$exe" >>"$work/wine.log" 2>&1 &
  player=$!
  wine "$driver" program "$exe" window 'ペルモラ Setup ' text-has 1000 'Copyright (c) 2026 ペルモラ developers' \
    text-has 1000 'Permission is hereby granted, free of charge' click 2 >"$work/driver.log" 2>&1 && break
  kill -0 "$player" 2>/dev/null || [ "$try" = 2 ] ||
    { echo "the setup ended without a window; starting it again" >&2; continue; }
  fail "the setup's first page: $(cat "$work/driver.log"); Wine said: $(tail -n 5 "$work/wine.log")"
done
timeout 20 tail --pid="$player" -f /dev/null || fail "the setup did not end on Cancel"
player=
per_user=$(per_user_folder)
[ ! -e "$WINEPREFIX/drive_c/Program Files/Pelmora" ] && [ ! -e "$per_user" ] ||
  fail "a cancelled setup installed files"
echo "ok: the setup shows the license first"
