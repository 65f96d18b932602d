#!/usr/bin/env bash
# Plays a quiz as a screen reader sees it, over AT-SPI, in a real X server
# with a window manager and a D-Bus session of its own: the answer field,
# which has the focus, is named by the question and described by the
# puzzle; Tab reaches the prompt; each message box says what kind it is and
# shows its message.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
here=$(dirname "$0")

start_accessible_desktop
# As when a screen reader runs: the applications tell the bus of their windows.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Puts what accessible.py finds, a field a line, in the array named first;
# fails when it finds nothing.
seen() {  # array, then: focused title [description] | box title
  local -n fields=$1
  shift
  "$here/accessible.py" "$@" >"$work/seen" || fail "AT-SPI shows no $1 in '$2'"
  mapfile -t fields <"$work/seen"
}
expect() {  # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# The only playable position of あい is 1: the puzzle is ○い.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
bind_keys あ
"$dir/pelmora" &
pid=$!
window "$question_title"
seen field focused "$question_title"
expect "focused role" 'text' "${field[0]}"
expect "the answer field's name" "$question_prompt" "${field[1]}"
expect "the answer field's description" '○い' "${field[2]}"
xdotool key Tab
# The prompt has no description: the focus has left the answer field.
seen prompt focused "$question_title" ''
expect "the prompt's name, reached with Tab" "$question_prompt" "${prompt[1]}"
xdotool key shift+Tab
seen field focused "$question_title" '○い'
expect "Shift+Tab back to the answer" "$question_prompt" "${field[1]}"
type_bound あ
xdotool key Return

seen verdict box "$right_title"
expect "the verdict box's role" 'alert' "${verdict[0]}"
expect "the verdict box's kind" '情報' "${verdict[1]}"
printf '%s\n' "${verdict[@]}" | grep -qx '情報' || fail "the verdict box's icon is not named: ${verdict[*]}"
printf '%s\n' "${verdict[@]}" | grep -qx "$right_message" || fail "the verdict box does not show its message: ${verdict[*]}"
window "$right_title"
xdotool key Return
seen answer box "$answer_title"
expect "the answer box's kind" '情報' "${answer[1]}"
printf '%s\n' "${answer[@]}" | grep -qx 'あい' || fail "the answer box does not show the sentence: ${answer[*]}"
window "$answer_title"
xdotool key Return
ends_well "$pid"
echo "ok: question, verdict and answer as a screen reader finds them"

# A wrong answer's box is a warning.
dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
"$dir/pelmora" &
pid=$!
window "$question_title"
xdotool key Return
seen verdict box "$wrong_title"
expect "the wrong verdict's kind" '警告' "${verdict[1]}"
window "$wrong_title"
xdotool key Return
window "$answer_title"
xdotool key Return
ends_well "$pid"

# The error box says it is one.
rm "$dir/default.dat"
"$dir/pelmora" 2>/dev/null &
pid=$!
seen error box 'ペルモラ'
expect "the error box's kind" 'エラー' "${error[1]}"
printf '%s\n' "${error[@]}" | grep -q 'default.dat' || fail "the error box does not show its notice: ${error[*]}"
window 'ペルモラ'
xdotool key Return
status=0
wait "$pid" || status=$?
expect "the status after the error box" 1 "$status"
echo "ok: the wrong verdict and the error box say their kind"
