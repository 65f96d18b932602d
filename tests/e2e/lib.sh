# Helpers for the tests that run the built program from outside.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Copies the program into a fresh game directory beside a default.dat made
# from the given lines (UTF-8 here, written as code page 932 with CR LF).
# Prints the directory.
game() {
  local program=$1 dir
  shift
  dir=$(mktemp -d "$work/game.XXXXXX")
  cp "$program" "$dir/pelmora"
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$dir/default.dat"
  echo "$dir"
}
