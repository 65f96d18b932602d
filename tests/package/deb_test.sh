#!/usr/bin/env bash
# Builds the Debian package and has lintian check it; then installs it into
# this machine, asks the installed program for --help and --version, checks the
# manual page and the metadata as installed, plays one quiz through
# /usr/bin/pelmora, installs the package again over edited sentences, which it
# must keep, and removes and purges it. Changes the machine: run by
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

out=$(cd "$work" && echo 'あ' | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 timeout 10 /usr/bin/pelmora) ||
  fail "installed program failed: $out"
grep -qxF "[i] $answer_title" <<<"$out" || fail "no answer box: $out"
echo "ok: package installed and played"

# What the installed program and its files say, without a quiz.
for option in --help --version; do
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 /usr/bin/pelmora "$option" </dev/null) ||
    fail "pelmora $option failed: $out"
  [ -n "$out" ] && ! grep -q "$answer_title" <<<"$out" || fail "pelmora $option answered: $out"
done
grep -qx "pelmora (ペルモラ) $(dpkg-query -W -f='${Version}' pelmora)" <<<"$out" || fail "--version: $out"
warnings=$(LC_ALL=C.UTF-8 man --warnings pelmora 2>&1 >/dev/null) && [ -z "$warnings" ] ||
  fail "man pelmora warns: $warnings"
appstreamcli validate --no-net /usr/share/metainfo/invalid.pelmora.pelmora.metainfo.xml >/dev/null ||
  fail "appstreamcli rejects the installed metadata"
desktop-file-validate /usr/share/applications/invalid.pelmora.pelmora.desktop || fail "desktop entry invalid"
echo "ok: --help, --version, manual page and metadata as installed"

# The sentences are a conffile in /etc, which the program reads through the
# default.dat beside it. A teacher's edit survives installing the package
# again, and the quiz plays it.
conffile=/etc/pelmora/default.dat
dpkg-query -W -f='${Conffiles}\n' pelmora | grep -q "^ $conffile " || fail "$conffile is no conffile"
[ "$(readlink /usr/lib/pelmora/default.dat)" = "$conffile" ] ||
  fail "/usr/lib/pelmora/default.dat does not link to $conffile"
reinstall() {  # dpkg options...
  # No conffile question may come up: dpkg would read its answer from /dev/null and fail.
  $sudo dpkg -i "$@" "$work/$(basename "$deb")" </dev/null >"$work/dpkg.log" 2>&1 ||
    fail "installing the package again failed: $(cat "$work/dpkg.log")"
}
play() {  # answer; leaves the output in $out and the status in $status
  status=0
  out=$(cd "$work" && echo "$1" | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 timeout 10 /usr/bin/pelmora 2>&1) ||
    status=$?
}
printf '[Sentences]\r\nMaxEntryNum=1\r\nS1=猫だ\r\n' | iconv -f UTF-8 -t CP932 | $sudo tee "$conffile" >"$work/edited"
reinstall
cmp -s "$conffile" "$work/edited" || fail "installing the package again replaced the edited $conffile"
play '猫'  # 猫 is all that 猫だ can hide
[ "$status" = 0 ] && grep -qxF '○だ' <<<"$out" && grep -qxF "[i] $right_title" <<<"$out" ||
  fail "the quiz did not play the edited sentence: $out"
echo "ok: an edited $conffile kept over a reinstall and played"

# A deleted conffile stays deleted: the player is told the file is missing,
# and --force-confmiss brings the sample back.
$sudo rm "$conffile"
play '猫'
[ "$status" = 1 ] && [ "$out" = "文のファイル /usr/lib/pelmora/default.dat が指す $conffile が見つかりません。" ] ||
  fail "no notice of the missing file (status $status): $out"
reinstall
[ ! -e "$conffile" ] || fail "installing the package again brought back the deleted $conffile"
reinstall --force-confmiss
cmp -s "$conffile" "$(dirname "$0")/../../data/default.dat" || fail "--force-confmiss did not bring back the sample"
echo "ok: a deleted $conffile told as missing, and brought back on request"
$sudo cp "$work/edited" "$conffile"

# Removing keeps the conffile, as dpkg does; only purging takes it away.
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq pelmora >/dev/null
[ ! -e /usr/bin/pelmora ] && [ ! -e /usr/lib/pelmora ] && [ ! -e /usr/share/doc/pelmora ] ||
  fail "the package left files behind"
cmp -s "$conffile" "$work/edited" || fail "removing the package took the edited $conffile"
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null
trap 'rm -rf "$work"' EXIT
[ ! -e /etc/pelmora ] || fail "purging the package left /etc/pelmora behind"
echo "ok: package removed cleanly, its sentences purged"

# Up to 1.0.0 the sentences were a plain file beside the program. Upgrading
# from such a package keeps the sentences a teacher edited there, as the
# conffile; sentences as shipped give way to the new sample without a question.
old=$work/old
dpkg-deb -R "$deb" "$old"
rm -r "$old/etc" "$old/DEBIAN/conffiles" "$old/DEBIAN/preinst" "$old/usr/lib/pelmora/default.dat"
printf '[Sentences]\r\nS1=古い見本\r\n' | iconv -f UTF-8 -t CP932 >"$old/usr/lib/pelmora/default.dat"
sed -i 's/^Version: .*/Version: 1.0.0/' "$old/DEBIAN/control"
(cd "$old" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
dpkg-deb -b "$old" "$work/old.deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq pelmora >/dev/null 2>&1; rm -rf "$work"' EXIT
upgrade() {  # edited or shipped, dpkg options...
  $sudo dpkg -i "$work/old.deb" >"$work/dpkg.log" 2>&1 || fail "installing the old package failed: $(cat "$work/dpkg.log")"
  [ "$1" = shipped ] || $sudo cp "$work/edited" /usr/lib/pelmora/default.dat
  reinstall "${@:2}"
  [ "$(readlink /usr/lib/pelmora/default.dat)" = "$conffile" ] || fail "no link to $conffile after the upgrade"
}
upgrade shipped
cmp -s "$conffile" "$(dirname "$0")/../../data/default.dat" || fail "the upgrade did not install the sample"
$sudo dpkg --purge pelmora >/dev/null
# dpkg asks about the conffile it finds: --force-confold answers "keep it".
upgrade edited --force-confold
cmp -s "$conffile" "$work/edited" || fail "the upgrade lost the sentences edited beside the program"
play '猫'
[ "$status" = 0 ] && grep -qxF '○だ' <<<"$out" || fail "the quiz did not play the kept sentences: $out"
echo "ok: sentences edited before they were a conffile kept over the upgrade"
