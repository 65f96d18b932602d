#!/usr/bin/env bash
# Builds the Debian package and has lintian check it; then installs it into
# this machine, asks the installed program for --help and --version, checks the
# manual page and the metadata as installed, plays one quiz through
# /usr/bin/pelmora and removes the package again. Changes the machine: run by
# scripts/test.sh, not by ctest, and the install skipped where pelmora is
# installed already.
set -euo pipefail
build=$1
. "$(dirname "$0")/../e2e/lib.sh"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pelmora_*.deb)
cp "$deb" "$work/"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Qt is not among the package's dependencies"
# Debian's own checker: an error or a warning fails (information does not).
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian finds fault with the package:"$'\n'"$report"
echo "ok: lintian finds no error and no warning"

if dpkg-query -W -f='${Status}' pelmora 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: a pelmora package is installed here already"
  exit 0
fi
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$work/$(basename "$deb")" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null 2>&1; rm -rf "$work"' EXIT

out=$(cd "$work" && echo 'あ' | env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 10 /usr/bin/pelmora) ||
  fail "installed program failed: $out"
grep -qxF '[i] 正解はこれっ' <<<"$out" || fail "no answer box: $out"
echo "ok: package installed and played"

# What the installed program and its files say, without a quiz.
for option in --help --version; do
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 /usr/bin/pelmora "$option" </dev/null) ||
    fail "pelmora $option failed: $out"
  [ -n "$out" ] && ! grep -q '正解はこれっ' <<<"$out" || fail "pelmora $option answered: $out"
done
grep -qx "pelmora (ペルモラ) $(dpkg-query -W -f='${Version}' pelmora)" <<<"$out" || fail "--version: $out"
warnings=$(LC_ALL=C.UTF-8 man --warnings pelmora 2>&1 >/dev/null) && [ -z "$warnings" ] ||
  fail "man pelmora warns: $warnings"
appstreamcli validate --no-net /usr/share/metainfo/invalid.pelmora.pelmora.metainfo.xml >/dev/null ||
  fail "appstreamcli rejects the installed metadata"
desktop-file-validate /usr/share/applications/invalid.pelmora.pelmora.desktop || fail "desktop entry invalid"
echo "ok: --help, --version, manual page and metadata as installed"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null
trap 'rm -rf "$work"' EXIT
[ ! -e /usr/bin/pelmora ] && [ ! -e /usr/lib/pelmora ] && [ ! -e /usr/share/doc/pelmora ] ||
  fail "the package left files behind"
echo "ok: package removed cleanly"
