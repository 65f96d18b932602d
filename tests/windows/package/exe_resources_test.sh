#!/usr/bin/env bash
# Checks what Windows reads from the program before and around starting it,
# through the system's own functions (resource_probe.exe under Wine): the
# icon in every size Explorer asks for, the version information its
# properties show, and the manifest as the loader takes it.
set -euo pipefail
probe=$1 program=$2 version=$3
. "$(dirname "$0")/lib.sh"

wine "$probe" "$(windows_path "$program")" >"$work/probe.txt" 2>>"$work/wine.log" || fail "resource_probe failed"
out=$(tr -d '\r' <"$work/probe.txt")
expected=(
  'icon 16 16' 'icon 20 20' 'icon 24 24' 'icon 32 32' 'icon 40 40' 'icon 48 48' 'icon 64 64' 'icon 256 256'
  "version $version.0" "FileVersion=$version" "ProductVersion=$version"
  'ProductName=ペルモラ' 'OriginalFilename=pelmora.exe'
  'dpiAware=true/pm' 'dpiAwareness=PerMonitorV2, PerMonitor' 'longPathAware=true'
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || fail "expected '$line' in:"$'\n'"$out"
done
grep -q '^FileDescription=ペルモラ ' <<<"$out" || fail "no file description naming ペルモラ"
grep -Eq '^comctl32 .*common-controls_6595b64144ccf1df_6\.' <<<"$out" || fail "the manifest does not bring common controls 6"

manifest=$(sed '1,/^manifest$/d' <<<"$out")
xmllint --noout - <<<"$manifest" || fail "the manifest is not well-formed XML"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest does not run the program asInvoker"
grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' <<<"$manifest" || fail "the manifest does not name Windows 10 and 11"
echo "ok: icon, version information and manifest"
