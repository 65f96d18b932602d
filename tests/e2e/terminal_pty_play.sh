#!/usr/bin/env bash
# Plays the built program in a real pseudo-terminal (tmux), as a player at a
# console would: types the answer, then presses Enter at each message box.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

dir=$(game "$program" '[Sentences]' 'MaxEntryNum=1' 'S1=あい')
tmux() { command tmux -S "$work/tmux.sock" -f /dev/null "$@"; }
trap 'tmux kill-server 2>/dev/null; rm -rf "$work"' EXIT

screen() { tmux capture-pane -p -t quiz; }
# Waits until the screen shows the text the given number of times (default 1).
wait_for() {
  for _ in $(seq 100); do
    [ "$(screen | grep -cF -- "$1")" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  fail "screen never showed '$1' ${2:-1} time(s): $(screen)"
}

tmux new-session -d -s quiz -x 80 -y 24 \
  "env -u DISPLAY -u WAYLAND_DISPLAY '$dir/pelmora'; echo \"EXIT=\$?\"; sleep 60"
wait_for '○い'
tmux send-keys -t quiz -l 'あ'
tmux send-keys -t quiz Enter
wait_for '[i] 正解だよ、おめでとっ'
wait_for '[ OK ]'
sleep 0.3
screen | grep -qF '正解はこれっ' && fail "the verdict box did not wait for Enter: $(screen)"
tmux send-keys -t quiz Enter
wait_for '[i] 正解はこれっ'
wait_for '[ OK ]' 2
screen | grep -qF 'EXIT=' && fail "the answer box did not wait for Enter: $(screen)"
tmux send-keys -t quiz Enter
wait_for 'EXIT=0'
echo "ok: played in a pseudo-terminal"
