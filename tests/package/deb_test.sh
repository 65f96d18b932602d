#!/usr/bin/env bash
# Builds the Debian package, installs it into this machine, plays one quiz
# through /usr/bin/pelmora and removes the package again. Changes the machine:
# run by scripts/test.sh, not by ctest, and skipped where pelmora is installed.
set -euo pipefail
build=$1
. "$(dirname "$0")/../e2e/lib.sh"

if dpkg-query -W -f='${Status}' pelmora 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: a pelmora package is installed here already"
  exit 0
fi
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pelmora_*.deb)
cp "$deb" "$work/"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Qt is not among the package's dependencies"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$work/$(basename "$deb")" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null 2>&1; rm -rf "$work"' EXIT

out=$(cd "$work" && echo 'あ' | env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 10 /usr/bin/pelmora) ||
  fail "installed program failed: $out"
grep -qxF '[i] 正解はこれっ' <<<"$out" || fail "no answer box: $out"
echo "ok: package installed and played"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null
trap 'rm -rf "$work"' EXIT
[ ! -e /usr/bin/pelmora ] && [ ! -e /usr/lib/pelmora ] || fail "the package left files behind"
echo "ok: package removed cleanly"
