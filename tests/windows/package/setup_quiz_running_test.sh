#!/usr/bin/env bash
# While the quiz runs, neither the setup nor the uninstaller may go on: run
# silently they end with exit status 2 and change nothing, and the entry that
# removes the quiz stays. Once the quiz is closed, the uninstaller removes
# everything.
set -euo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/lib.sh"

setup=$(setup_program "$cpack" "$build" "$version")
folder=$(per_user_folder)
key="HKCU\\$uninstall_key"
run wine "$setup" /S || fail "the setup failed"
installed=$(cd "$folder" && md5sum *)

# Runs a Windows program and fails unless it ends with exit status 2.
ends_with_2() {  # what, command...
  local what=$1 status=0
  shift
  run "$@" || status=$?
  [ "$status" = 2 ] || fail "$what with the quiz running: exit status $status, not 2"
}
wine "$folder/pelmora.exe" >>"$work/wine.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "^$question_title\$" >/dev/null || fail "the quiz did not start"

ends_with_2 "the setup" wine "$setup" /S
# In its own folder (_?=), the uninstaller runs in place and its exit status
# is its own.
ends_with_2 "the uninstaller" wine "$folder/uninstall.exe" /S "_?=$(windows_path "$folder")"
[ "$(cd "$folder" && md5sum *)" = "$installed" ] || fail "the install changed while the quiz ran"
run wine reg query "$key" || fail "the uninstall entry went while the quiz ran"

press "$question_title" Escape
press "$wrong_title" Return
press "$answer_title" Return
timeout 20 tail --pid="$player" -f /dev/null || fail "the quiz did not end"
player=
run wine "$folder/uninstall.exe" /S || fail "the uninstaller failed"
gone "$folder" || fail "the install folder is left: $(ls "$folder" | tr '\n' ' ')"
! run wine reg query "$key" || fail "the uninstall entry is left"
echo "ok: the setup and the uninstaller wait for the quiz to close"
