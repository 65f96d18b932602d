# What every Windows test script shares; they run inside with-wine.sh.

. "$(dirname "${BASH_SOURCE[0]}")/../texts.sh"

# Arguments and titles reach Windows programs through Wine as UTF-8.
export LC_ALL=C.UTF-8
# Shortcuts made under Wine would otherwise turn into menu entries on this
# machine's own desktop.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

work=$(mktemp -d)
player=
# A program left on screen by a failed test would stand in the next one's way.
trap '[ -z "$player" ] || kill "$player" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/wine.log" ] && { echo "Wine's output:"; cat "$work/wine.log"; } >&2
  exit 1
}

# The Windows path of a file here (Wine's drive Z: is the root).
windows_path() {  # path
  local path
  path=$(realpath "$1")
  echo "Z:${path//\//\\}"
}
