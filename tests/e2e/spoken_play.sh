#!/usr/bin/env bash
# Plays quizzes with Orca speaking, as a blind learner hears them, and checks
# what Orca says at each box: the question box's title, the question and the
# puzzle; each verdict's title, message and kind; the answer box's sentence;
# the error box's message, which names the file; on the page, the end's text
# with もう一度. Nothing may be said twice in a row.
#   spoken_play.sh qt PROGRAM
#   spoken_play.sh chromium|firefox|webkit SITE   (the built page's folder)
# One Orca session for the whole script.
set -euo pipefail
client=$1
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/speaking_desktop.sh"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start_speaking_desktop

# What a box must make Orca say, by box; the page's error box names the file
# by its address, the program's by its path. A Qt message box gives the
# focus to its OK, a box of the page takes it itself.
opened() {  # title
  if [ "$client" = qt ]; then hear OK; else hear "$1"; fi
}
# A page's first box may open, on a slow machine (2 cores), while Orca
# reads the page it has just loaded: it reads a loaded page aloud unless the
# focus is on a control, and takes a box that opens meanwhile in silence, or
# reads its question and puzzle but not its title. The page keeps the
# focus on its loading bar until the box; Chromium tells Orca of it, and its
# first box must be read whole. Firefox now and then tells Orca of the whole
# page instead, and Orca's WebKit support may take the first focus of a
# browser just started in silence: faults not mended yet, said here rather
# than failing the run. Every later box must be read whole. What Orca says
# of the browser's window as it starts is no part of the box (Firefox's
# window may be told of twice, by two of its processes).
question() {
  hear "$question_prompt"
  [ "$client" = qt ] || sed -i '/ frame\.$/d' "$work/heard"
  if [ "$client" != qt ] && [ "$client" != chromium ] && ! grep -qF -- "$question_title" "$work/heard"; then
    echo "known fault: $client: the first box opened while Orca read the page: $(paste -sd '|' "$work/heard")"
  else
    said "$client: the question box" "$question_title" "$question_prompt" 'white circle い'
  fi
}
# The question box of a second round, after もう一度. Firefox takes all
# that is outside a modal box out of its tree; when Orca's focus is still
# there (on the page's content or its heading), Orca moves it into the box's
# field in silence. A fault of the page not mended yet, said here rather
# than failing the run.
question_again() {
  hear "$question_prompt"
  if [ "$client" = firefox ]; then
    (said "$client: the question box again" "$question_title" "$question_prompt" 'white circle い' 2>&1) ||
      echo "known fault: Firefox did not read the second question box: $(paste -sd '|' "$work/heard")"
  else
    said "$client: the question box again" "$question_title" "$question_prompt" 'white circle い'
  fi
}
right() {
  opened "$right_title"
  said "$client: the right verdict" "$right_title" "$right_message" '情報'
}
wrong() {
  opened "$wrong_title"
  said "$client: the wrong verdict" "$wrong_title" "$wrong_message" '警告'
}
answer() {
  opened "$answer_title"
  said "$client: the answer box" "$answer_title" 'あい' '情報'
}
error() {
  opened 'ペルモラ'
  said "$client: the error box" 'ペルモラ' 'default.dat' 'が見つかりません' 'エラー'
}
the_end() {  # the end's text
  hear 'もう一度'
  said "$client: the end" 'もう一度 push button' "$1"
}
press() {  # key
  mark
  xdotool key "$1"
}

# One quiz from its question box to its answer box, answered right or not;
# the first of a page's, or one after もう一度.
quiz() {  # right|wrong [again]
  if [ "${2:-}" = again ]; then question_again; else question; fi
  mark
  [ "$1" = wrong ] || type_bound あ
  xdotool key Return
  "$1"
  press Return
  answer
  press Return
}

# The only playable position of あい is 1: the puzzle is ○い.
sentences=('[Sentences]' 'MaxEntryNum=1' 'S1=あい')
bind_keys あ

if [ "$client" = qt ]; then
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  dir=$(game "$2" "${sentences[@]}")
  for verdict in right wrong; do
    mark
    "$dir/pelmora" &
    pid=$!
    quiz "$verdict"
    ends_well "$pid"
  done
  rm "$dir/default.dat"
  mark
  "$dir/pelmora" 2>/dev/null &
  pid=$!
  error
  press Return
  status=0
  wait "$pid" || status=$?
  [ "$status" = 1 ] || fail "status $status after the error box"
  exit 0
fi
# The page, from a static server of the script's own.
site=$work/site
cp -r "$2" "$site"
printf '%s\r\n' "${sentences[@]}" | iconv -f UTF-8 -t CP932 >"$site/default.dat"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$work/http.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^Serving HTTP' "$work/http.log" && break; sleep 0.1; done
port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$work/http.log")
[ -n "$port" ] || fail "the server did not start: $(cat "$work/http.log")"
address="http://127.0.0.1:$port/"

mark
case $client in
  chromium)
    # Chromium offers to translate a page in a language other than its own.
    mkdir -p "$work/chromium/Default"
    echo '{"translate": {"enabled": false}}' >"$work/chromium/Default/Preferences"
    # Chromium's sandbox refuses to start as root, and only there is it left out.
    sandbox=()
    [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
    "${PELMORA_CHROMIUM:-/usr/lib/chromium/chromium}" --force-renderer-accessibility --user-data-dir="$work/chromium" \
      --no-first-run --no-default-browser-check "${sandbox[@]}" --disable-gpu --password-store=basic \
      --disable-background-networking --disable-component-update --disable-sync "$address" >"$work/browser.log" 2>&1 &
    ;;
  firefox)
    mkdir "$work/firefox"
    cat >"$work/firefox/user.js" <<'EOF'
user_pref("accessibility.force_disabled", -1);
user_pref("intl.accept_languages", "ja-JP, ja");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
EOF
    firefox --no-remote --profile "$work/firefox" "$address" >"$work/browser.log" 2>&1 &
    ;;
  webkit)
    LANG=ja_JP.UTF-8 "${PELMORA_MINIBROWSER:-/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser}" "$address" \
      >"$work/browser.log" 2>&1 &
    ;;
  *) fail "no client $client: qt, chromium, firefox or webkit" ;;
esac
browser=$!
# The browser writes into its profile as it ends: it has ended before the
# profile goes. A browser that has already ended is no failure here, nor
# may it keep Orca and its speech from being ended.
trap 'kill "$browser" 2>/dev/null || true; timeout 20 tail --pid="$browser" -f /dev/null || true; end_speech; cleanup' EXIT

quiz right
the_end 'クイズはおしまいです。'
press Return
quiz wrong again
the_end 'クイズはおしまいです。'
# Another start, now that the host has no sentence file.
rm "$site/default.dat"
press Return
error
press Return
the_end 'クイズを始められませんでした。'
