#!/usr/bin/env bash
# Goes through the setup program's pages under Wine as a person would, taking
# every default: the license, the choice of users (just for me), the folder
# (the user's own programs folder), and the last page, which offers to start
# ペルモラ; Finish starts it, and one quiz is played. Then the uninstaller,
# with default.dat edited, says that it leaves that file. Reads the pages
# through the test driver.
#   setup_pages_test.sh CPACK BUILD VERSION DRIVER.EXE
set -euo pipefail
cpack=$1 build=$2 version=$3 driver=$4
. "$(dirname "$0")/../package/lib.sh"

setup=$(package "$cpack" "$build" NSIS "pelmora-$version-win64.exe")
exe=$(windows_path "$setup")
folder=$(per_user_folder)

# Waits for the page that shows the given text in the given control, then
# clicks the button in the window of $program titled $title: 1 is Next (I Agree, Install, Finish). The click is queued,
# for on the setup's own pages it returns only when the page is left.
on_page() {  # control, text, button
  for _ in $(seq 60); do
    wine "$driver" program "$program" window "$title" text-has "$1" "$2" click-later "$3" >"$work/driver.log" 2>&1 &&
      return 0
    sleep 0.5
  done
  fail "no page with '$2' in control $1: $(cat "$work/driver.log")"
}

program=$exe title='ペルモラ Setup '
wine "$exe" >>"$work/wine.log" 2>&1 &
player=$!
# 1000 is the license text; the page for the users and the last page are made
# of controls numbered from 1200 on, in the order they are made; 1019 is the
# folder.
on_page 1000 'Permission is hereby granted' 1
on_page 1202 'just for me' 1
on_page 1019 'AppData\Local\Programs\Pelmora' 1
on_page 1203 'Run ペルモラ' 1
timeout 20 tail --pid="$player" -f /dev/null || fail "the setup did not end on Finish"
player=

press "$question_title" Escape
press "$wrong_title" Return
press "$answer_title" Return
[ -f "$folder/pelmora.exe" ] || fail "nothing was installed in $folder"

# The uninstaller, run in place (_?=) so that its window is its own (and so
# it cannot remove itself), says that it leaves the edited default.dat. It stops while the quiz is still
# running, so its getting that far also shows that the quiz has ended.
one_sentence "$folder/default.dat"
program=$(windows_path "$folder/uninstall.exe") title='ペルモラ Uninstall '
wine "$program" "_?=$(windows_path "$folder")" >>"$work/wine.log" 2>&1 &
player=$!
on_page 1006 'ペルモラ will be uninstalled' 1
# The message box is titled without the blank; 0xFFFF is its text, 1 is OK.
title='ペルモラ Uninstall'
on_page 0xFFFF 'default.dat holds sentences other than the sample' 1
title='ペルモラ Uninstall '
on_page 1006 'Completed' 1
timeout 20 tail --pid="$player" -f /dev/null || fail "the uninstaller did not end"
player=
files=$(ls "$folder" | tr '\n' ' ')
[ "$files" = 'default.dat uninstall.exe ' ] || fail "after uninstalling, the folder holds: $files"
rm -r "$folder"
echo "ok: the setup's pages lead to a per-user install and start the quiz; the uninstaller says it keeps default.dat"
