#!/usr/bin/env bash
# Checks the built program's headers: a windowed (GUI) x86-64 program that
# needs no DLL but those every Windows has, so it starts on a bare system.
set -euo pipefail
objdump=$1 program=$2
. "$(dirname "$0")/lib.sh"

headers=$("$objdump" -p "$program")
grep -q 'file format pei-x86-64$' <<<"$headers" || fail "not an x86-64 program"
grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]' <<<"$headers" || fail "not a GUI program: $(grep ^Subsystem <<<"$headers")"

system_dlls=' kernel32 user32 gdi32 comctl32 comdlg32 advapi32 shell32 shlwapi ole32 oleaut32 uxtheme version imm32 ntdll msvcrt '
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no imports found"
while read -r dll; do
  name=${dll,,}
  [[ $system_dlls == *" ${name%.dll} "* ]] || fail "imports $dll, which Windows does not ship"
done <<<"$dlls"
echo "ok: x86-64 GUI program importing only $(echo $dlls)"
