#!/usr/bin/env bash
# The setup's default: an install for the current user only, into the user's
# own programs folder, with the entry under HKCU and nothing for all users.
# The setup asks for no more rights than the user has; the installed quiz
# reads a default.dat written there, and plays. Uninstalling keeps that file.
set -euo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/lib.sh"

setup=$(setup_program "$cpack" "$build" "$version")
# Wine runs every program as an administrator, so what the setup asks of
# Windows is read from its manifest: the rights the user has, none more.
grep -aqF '<requestedExecutionLevel level="highestAvailable"' "$setup" ||
  fail "the setup does not run with the user's own rights"

folder=$(per_user_folder)
run wine "$setup" /S || fail "the setup failed"
files=$(ls "$folder" | tr '\n' ' ')
[ "$files" = 'LICENSE.txt default.dat pelmora.exe readme.txt uninstall.exe ' ] || fail "installed in $folder: $files"
[ ! -e "$all_users_folder" ] || fail "the per-user install went into Program Files"
run wine reg query "HKCU\\$uninstall_key" /v InstallLocation || fail "no uninstall entry under HKCU"
! run wine reg query "HKLM\\$uninstall_key" || fail "the per-user install wrote an entry for all users"
shortcut="$(app_data Roaming)/Microsoft/Windows/Start Menu/Programs/ペルモラ.lnk"
[ -f "$shortcut" ] || fail "no Start menu entry ペルモラ for the user"

# The teacher's own sentences, which the installed quiz reads.
one_sentence "$folder/default.dat"
cp "$folder/default.dat" "$work/edited.dat"
wine "$(windows_path "$folder/pelmora.exe")" --check >"$work/report.txt" 2>>"$work/wine.log" ||
  fail "pelmora.exe --check: $(cat "$work/report.txt")"
grep -qF '出題できる文は 1 個です。' "$work/report.txt" || fail "the quiz did not read the edited default.dat: $(cat "$work/report.txt")"
play wine start /wait /unix "$shortcut"

run wine "$folder/uninstall.exe" /S || fail "the uninstaller failed"
gone "$folder/uninstall.exe" || fail "the uninstaller did not finish"
files=$(ls "$folder" | tr '\n' ' ')
[ "$files" = 'default.dat ' ] || fail "after uninstalling, the folder holds: $files"
cmp -s "$folder/default.dat" "$work/edited.dat" || fail "uninstalling changed the edited default.dat"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left"
! run wine reg query "HKCU\\$uninstall_key" || fail "the uninstall entry is left"
# The next test starts from a machine without the quiz.
rm -r "$folder"
echo "ok: installed for the user alone, edited, played and uninstalled"
