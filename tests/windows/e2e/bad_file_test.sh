#!/usr/bin/env bash
# A sentence file the program cannot play: one error box, titled ペルモラ with
# the error icon, that names the file; then exit status 1.
set -euo pipefail
program=$1 driver=$2
. "$(dirname "$0")/lib.sh"

check() {  # what, folder
  local exe
  exe=$(windows_path "$2/pelmora.exe")
  play "$exe" 1 window ペルモラ text-has 0xFFFF "${exe%pelmora.exe}default.dat" icon error click 1
  echo "ok: $1"
}

game "$work/missing"
check 'no default.dat' "$work/missing"

game "$work/directory"
mkdir "$work/directory/default.dat"
check 'default.dat is a folder' "$work/directory"

# Punctuation is never hidden, and the last character only in a sentence of one.
game "$work/unplayable" '[Sentences]' 'MaxEntryNum=2' 'S1=。' 'S2=、あ'
check 'no playable sentence' "$work/unplayable"

game "$work/negative" '[Sentences]' 'MaxEntryNum=-1' 'S1=あい'
check 'a negative MaxEntryNum' "$work/negative"
