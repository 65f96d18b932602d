#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, under the default prefix and a
# prefix in /opt, and checks where the sentences go: into the configuration
# folder of the prefix, with default.dat beside the program a link to them.
# Plays a quiz through the installed bin/pelmora link.
set -euo pipefail
build=$1
. "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

root=$work/root
install_into() {  # cmake --install arguments...
  DESTDIR="$root" cmake --install "$build" "$@" >/dev/null
}

# The program, its link in bin and its desktop files, under the prefix.
check_program() {  # prefix
  local top=$root$1 link
  link=$(readlink "$top/bin/pelmora") || fail "$top/bin/pelmora is no link"
  [ "$link" = ../lib/pelmora/pelmora ] || fail "bin/pelmora points to '$link', not relatively into lib/pelmora"
  [ -x "$top/lib/pelmora/pelmora" ] || fail "no program in lib/pelmora"
  local desktop=$top/share/applications/invalid.pelmora.pelmora.desktop
  desktop-file-validate "$desktop" || fail "desktop entry invalid"
  grep -qx 'Name=ペルモラ' "$desktop" || fail "desktop entry has another name"
  [ -f "$top/share/icons/hicolor/scalable/apps/pelmora.svg" ] || fail "no icon"
}

# The sentences in the configuration folder, and default.dat in lib/pelmora
# linking to them as given.
check_sentences() {  # prefix, configuration folder, expected link
  local link
  [ -f "$root$2/pelmora/default.dat" ] || fail "no sentences in $2/pelmora"
  link=$(readlink "$root$1/lib/pelmora/default.dat") || fail "lib/pelmora/default.dat is no link"
  [ "$link" = "$3" ] || fail "lib/pelmora/default.dat points to '$link', not '$3'"
}

# Runs the installed program from elsewhere, with the answer given; leaves
# its output in $out and its status in $status.
play() {  # prefix, answer
  status=0
  out=$(cd "$work" && echo "$2" | timeout 10 "$root$1/bin/pelmora" 2>&1) || status=$?
}

# /usr/local: the sentences in /usr/local/etc, linked relatively, so the
# program plays them inside the DESTDIR.
prefix=/usr/local sentences=$root/usr/local/etc/pelmora/default.dat
install_into
check_program $prefix
check_sentences $prefix /usr/local/etc ../../etc/pelmora/default.dat
play $prefix 'あ'
[ "$status" = 0 ] || fail "installed program failed: $out"
grep -qxF -- "$(tail -n 1 <<<"$out")" <<<"$(iconv -f CP932 -t UTF-8 "$sentences" | tr -d '\r' | sed -n 's/^S[0-9]*=//p')" ||
  fail "the answer box shows no sentence of the installed file: $out"
echo "ok: installed under $prefix and played"

# Sentences edited there stay as they are over a second install.
printf '[Sentences]\r\nMaxEntryNum=1\r\nS1=猫だ\r\n' | iconv -f UTF-8 -t CP932 >"$sentences"
cp "$sentences" "$work/edited"
install_into
cmp -s "$sentences" "$work/edited" || fail "installing again replaced the edited sentences"
play $prefix '猫'
[ "$status" = 0 ] && grep -qxF '○だ' <<<"$out" && grep -qxF "[i] $right_title" <<<"$out" ||
  fail "the edited sentence was not played: $out"
echo "ok: edited sentences kept over a second install and played"

# /opt/pelmora-test: the sentences in /etc/opt/pelmora-test, outside the
# prefix, linked absolutely; inside the DESTDIR the link leads nowhere, and
# the player is told that the file is missing.
prefix=/opt/pelmora-test
install_into --prefix $prefix
check_program $prefix
check_sentences $prefix /etc/opt/pelmora-test /etc/opt/pelmora-test/pelmora/default.dat
if [ ! -e /etc/opt/pelmora-test ]; then
  play $prefix 'あ'
  [ "$status" = 1 ] &&
    [ "$out" = "文のファイル $root$prefix/lib/pelmora/default.dat が指す /etc/opt/pelmora-test/pelmora/default.dat が見つかりません。" ] ||
    fail "a link that leads nowhere was not told as a missing file (status $status): $out"
fi
echo "ok: installed under $prefix, with the sentences in /etc/opt"
