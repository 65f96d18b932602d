#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what the system and
# its tools read about the program there: the AppStream metadata and the
# desktop entry it launches, the manual page, the copyright file and the
# changelog; and that each that names a version names the project's.
#   install_metadata.sh BUILD VERSION LICENSE
set -euo pipefail
build=$1 version=$2 license=$3
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

root=$work/root
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share

# Software centres find the program through its metadata, which must name the
# desktop entry that is installed, under the same id.
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/validate" 2>&1 ||
  fail "appstreamcli rejects $metainfo: $(cat "$work/validate")"
id=$(xmllint --xpath 'string(/component/id)' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named after its id $id"
launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$metainfo")
[ "$launchable" = "$id.desktop" ] || fail "the metadata launches '$launchable', not $id.desktop"
# Not even a hint: two main categories, say, would list the quiz twice in a menu.
hints=$(desktop-file-validate "$share/applications/$launchable" 2>&1) && [ -z "$hints" ] ||
  fail "the desktop entry $launchable is not clean: $hints"
binary=$(xmllint --xpath 'string(/component/provides/binary)' "$metainfo")
[ -L "$root/usr/bin/$binary" ] || fail "the metadata provides the binary '$binary', which is not installed"
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
[ "$release" = "$version" ] || fail "the newest release in the metadata is $release, not $version"
echo "ok: AppStream metadata valid and tied to the desktop entry"

# The manual page: where man finds it, formatted without a warning.
page=$share/man/man1/pelmora.1.gz
warnings=$(MANPATH=$share/man man --warnings pelmora 2>&1 >"$work/page") || fail "man pelmora failed: $warnings"
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
grep -q '^SYNOPSIS' "$work/page" && grep -q "pelmora $version" "$work/page" ||
  fail "the manual page shows no synopsis or not version $version: $(cat "$work/page")"
echo "ok: manual page installed and formatted"

# The copyright file in Debian's machine-readable form, with the terms of
# LICENSE as the body of its License field.
doc=$share/doc/pelmora
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
  fail "the copyright file is not machine-readable"
grep -qx 'Copyright: 2026 ペルモラ developers' "$doc/copyright" || fail "the copyright file names no holder"
terms=$(sed -n '/^License: /,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
[ "$terms" = "$(sed -n '/^Permission/,$p' "$license")" ] ||
  fail "the terms in the copyright file differ from LICENSE:"$'\n'"$terms"
echo "ok: copyright file carries the license"

# The newest changelog entry is this version.
entry=$(zcat "$doc/changelog.gz" | head -n 1)
[ "$entry" = "pelmora ($version) unstable; urgency=medium" ] || fail "the changelog starts with: $entry"
echo "ok: changelog names version $version"
