#!/usr/bin/env bash
# Makes the setup program, installs silently for all users under Wine, checks
# the Start menu entry and the entry in the list of installed programs, plays
# one quiz through the Start menu entry, uninstalls silently and checks that
# nothing is left.
set -euo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/lib.sh"

setup=$(setup_program "$cpack" "$build" "$version")
folder=$all_users_folder
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ペルモラ.lnk"
key="HKLM\\$uninstall_key"
[ ! -e "$folder" ] || fail "$folder exists before the install"

run wine "$setup" /S /AllUsers || fail "the setup failed"
files=$(ls "$folder" | tr '\n' ' ')
[ "$files" = 'LICENSE.txt default.dat pelmora.exe readme.txt uninstall.exe ' ] || fail "installed: $files"
[ -f "$shortcut" ] || fail "no Start menu entry ペルモラ"

# The entry in Apps & features, read from the 64-bit registry.
run wine reg export "$key" "$(windows_path "$work/entry.reg")" /y || fail "no uninstall entry $key"
entry=$(iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r')
for line in \
  '"DisplayName"="ペルモラ"' \
  "\"DisplayVersion\"=\"$version\"" \
  '"DisplayIcon"="C:\\Program Files\\Pelmora\\pelmora.exe,0"' \
  '"UninstallString"="\"C:\\Program Files\\Pelmora\\uninstall.exe\""'; do
  grep -qxF "$line" <<<"$entry" || fail "expected $line in:"$'\n'"$entry"
done
grep -q '^"Publisher"=".' <<<"$entry" || fail "no publisher in:"$'\n'"$entry"

play wine start /wait /unix "$shortcut"

# The sample default.dat, unchanged, goes with the rest; the folder goes last.
run wine "$folder/uninstall.exe" /S || fail "the uninstaller failed"
gone "$folder" || fail "the install folder is left: $(ls "$folder" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left"
! run wine reg query "$key" || fail "the uninstall entry is left"
echo "ok: setup installed, played and uninstalled without a trace"
