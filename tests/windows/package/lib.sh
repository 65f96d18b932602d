# Helpers for the package tests, which run inside with-wine.sh.

. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Runs a Windows program with its output going to $work/wine.log. Wine starts
# its desktop and services on demand; they inherit the standard error of the
# program that needed them first and keep it open after the test has ended, so
# no Windows program writes to the test's own output.
run() {  # command...
  "$@" >>"$work/wine.log" 2>&1
}

# Waits for the window with exactly this title and presses a key in it.
press() {  # title, key
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || fail "no window titled '$1'"
  xdotool windowfocus --sync "$id" key "$2"
}

# Plays one quiz through the given command, as a player who gives up would:
# Esc in the question, Return in the verdict and in the answer. The program
# must end with exit status 0.
play() {  # command...
  "$@" >>"$work/wine.log" 2>&1 &
  player=$!
  local status=0
  press "$question_title" Escape
  press "$wrong_title" Return
  press "$answer_title" Return
  timeout 20 tail --pid="$player" -f /dev/null || fail "the program did not end"
  wait "$player" || status=$?
  player=
  [ "$status" = 0 ] || fail "exit status $status"
}

# Makes a package with cpack from the build's configuration into $work/out
# and prints its path.
package() {  # cpack, build directory, generator, file name
  "$1" -G "$3" --config "$2/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack -G $3 failed: $(cat "$work/cpack.log")"
  [ -f "$work/out/$4" ] || fail "cpack -G $3 made no $4"
  echo "$work/out/$4"
}

# The setup program, made from the build into $work/out; prints its path.
setup_program() {  # cpack, build directory, version
  package "$1" "$2" NSIS "pelmora-$3-win64.exe"
}

# Where an install for all users goes, and the key of the uninstall entry
# below HKLM (all users) or HKCU (the current user).
all_users_folder="$WINEPREFIX/drive_c/Program Files/Pelmora"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora'

# The uninstaller runs on from a copy in the temporary folder: waits until it
# has taken the given file away.
gone() {  # path
  for _ in $(seq 150); do [ -e "$1" ] || return 0; sleep 0.2; done
  return 1
}

# The application data folders of the prefix's one user (Wine makes them at
# its first start, in a profile named after this machine's user). Found on
# disk, not by asking a Windows program to print them: an answer that comes
# back empty would point the test at a folder of the machine's own.
app_data() {  # Local or Roaming
  local folders=("$WINEPREFIX"/drive_c/users/*/AppData/"$1")
  [ "${#folders[@]}" = 1 ] && [ -d "${folders[0]}" ] ||
    fail "no single AppData/$1 folder in the Wine prefix: ${folders[*]}"
  echo "${folders[0]}"
}

# Where an install for the current user only goes.
per_user_folder() {
  local local_data
  local_data=$(app_data Local) || exit 1
  echo "$local_data/Programs/Pelmora"
}

# Writes a teacher's own sentence file: one sentence, in code page 932.
one_sentence() {  # file
  printf '[Sentences]\r\nMaxEntryNum=1\r\nS1=ねこがすき\r\n' | iconv -f UTF-8 -t CP932 >"$1"
}
