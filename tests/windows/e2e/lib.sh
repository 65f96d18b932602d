# Helpers for the end-to-end tests, which run inside with-wine.sh and play
# pelmora.exe through the test driver. Each test script starts with
#   program=$1 driver=$2
#   . "$(dirname "$0")/lib.sh"

. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The program's texts, as the dialogs show them.
prompt="$question_prompt"$'\r\n\r\n'
right_verdict=(window "$right_title" text 0xFFFF "$right_message" icon information click 1)
wrong_verdict=(window "$wrong_title" text 0xFFFF "$wrong_message" icon exclamation click 1)

# Copies pelmora.exe into the folder (made as needed) beside a default.dat made
# of the lines, written as code page 932 with CR LF; without lines, there is
# no default.dat.
game() {  # folder, line...
  local folder=$1
  shift
  mkdir -p "$folder"
  cp "$program" "$folder/pelmora.exe"
  [ $# = 0 ] || printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$folder/default.dat"
}

# The sentence file of the games played here: its only playable position is
# 1, so the answer is always あ and the question shows ○い.
game_of_ai() {  # folder
  game "$1" '[Sentences]' 'MaxEntryNum=1' 'S1=あい'
}
asked_ai=(window "$question_title" text 100 "${prompt}○い")
answered_ai=(window "$answer_title" text 0xFFFF 'あい' icon information click 1)

# Starts the program (a Windows path) under Wine, works its windows through the
# driver's steps and checks its exit status. Wine's services, started on
# demand, keep the standard error of the program that first needed them open;
# so Windows programs write to files here, never to the test's own output.
play() {  # exe, expected exit status, driver step...
  local exe=$1 expected=$2 status=0
  shift 2
  wine "$exe" >>"$work/wine.log" 2>&1 &
  player=$!
  wine "$driver" program "$exe" "$@" >"$work/driver.log" 2>&1 ||
    fail "$exe: $(cat "$work/driver.log")"
  timeout 20 tail --pid="$player" -f /dev/null || fail "the program did not end"
  wait "$player" || status=$?
  player=
  [ "$status" = "$expected" ] || fail "exit status $status, not $expected"
}
