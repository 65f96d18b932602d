#!/usr/bin/env bash
# The teacher's sentences outlive the setup: installs for all users under
# Wine, edits default.dat, installs again (a repair or an update) and checks
# that the edit is kept while the program is installed anew; then uninstalls
# and checks that the edited default.dat stays and everything else goes.
set -euo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/lib.sh"

setup=$(setup_program "$cpack" "$build" "$version")
folder=$all_users_folder
key="HKLM\\$uninstall_key"

run wine "$setup" /S /AllUsers || fail "the setup failed"
one_sentence "$work/edited.dat"
cp "$work/edited.dat" "$folder/default.dat"
rm "$folder/pelmora.exe"

run wine "$setup" /S /AllUsers || fail "the setup failed the second time"
cmp -s "$folder/default.dat" "$work/edited.dat" || fail "installing again replaced the edited default.dat"
[ -f "$folder/pelmora.exe" ] || fail "installing again did not put pelmora.exe back"

run wine "$folder/uninstall.exe" /S || fail "the uninstaller failed"
gone "$folder/uninstall.exe" || fail "the uninstaller did not finish"
files=$(ls "$folder" | tr '\n' ' ')
[ "$files" = 'default.dat ' ] || fail "after uninstalling, the folder holds: $files"
cmp -s "$folder/default.dat" "$work/edited.dat" || fail "uninstalling changed the edited default.dat"
! run wine reg query "$key" || fail "the uninstall entry is left"
# The next test starts from a machine without the quiz.
rm -r "$folder"
echo "ok: installing again and uninstalling keep the edited default.dat"
