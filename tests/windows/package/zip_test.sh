#!/usr/bin/env bash
# Makes the zip, unpacks it into a fresh folder as a player would and plays
# one quiz through the program in it.
set -euo pipefail
cpack=$1 build=$2 version=$3 sentences=$4
. "$(dirname "$0")/lib.sh"

zip=$(package "$cpack" "$build" ZIP "pelmora-$version-win64.zip")
files=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$files" = 'LICENSE.txt default.dat pelmora.exe readme.txt ' ] || fail "the zip holds: $files"

folder="$work/My Games"
unzip -q "$zip" -d "$folder"
cmp -s "$folder/default.dat" "$sentences" || fail "default.dat is not the sample sentence file"

# Notepad shows the read-me right when it is UTF-8 with a byte order mark and
# every line ends in CR LF.
readme=$folder/readme.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the read-me has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "the read-me is not UTF-8"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "a line of the read-me does not end in CR LF"
grep -q "^Pelmora $version"$'\r$' "$readme" || fail "the read-me does not name version $version"
# The license likewise, with the very terms of LICENSE.
license=$folder/LICENSE.txt
[ "$(head -c 3 "$license" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the license has no UTF-8 byte order mark"
[ "$(grep -c $'\r$' "$license")" = "$(wc -l <"$license")" ] || fail "a line of the license does not end in CR LF"
tail -c +4 "$license" | tr -d '\r' | cmp -s - "$(dirname "$0")/../../../LICENSE" || fail "LICENSE.txt is not LICENSE"

play wine "$folder/pelmora.exe"
echo "ok: zip unpacked and played"
