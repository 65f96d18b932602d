#!/usr/bin/env bash
# Installs from Debian's archive whatever the build, the tests and the quiz
# need and this machine lacks (with `all`, also the web tests' node packages,
# from npm, and the locales the tests play in). Run as root or with sudo at
# hand.
#   scripts/install-deps.sh            the Linux program
#   scripts/install-deps.sh unit       and what its unit tests need
#   scripts/install-deps.sh windows    and the Windows program, cross-built
#   scripts/install-deps.sh web        the web page, built to WebAssembly
#   scripts/install-deps.sh all        all three, and everything the tests use
set -euo pipefail

linux=(
  cmake ninja-build g++ pkg-config
  unicode-data                                 # Unicode's character properties, for what one character is
  qt6-base-dev qt6-qpa-plugins fonts-noto-cjk  # the dialogs, with a font for Japanese
  qt6-translations-l10n                        # and Qt's buttons in Japanese
  libxcb1-dev                                  # trying the X server before Qt does
)
windows=(
  cmake ninja-build unicode-data
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64  # the cross-compiler and its tools
  librsvg2-bin icoutils                           # the icon, drawn from its SVG
  nsis                                            # the setup program
)
web=(
  cmake ninja-build unicode-data
  emscripten                                      # the compiler to WebAssembly, with node
  librsvg2-bin                                    # the icons, drawn from their SVG
)
unit=(
  libgtest-dev libbenchmark-dev                # unit tests and benchmarks
)
tests=(
  googletest                                   # GoogleTest's sources, built for Windows
  clang libclang-rt-14-dev                     # the fuzzer
  xvfb xdotool xclip                           # driving real windows in tests, reading what was typed
  tmux                                         # driving a real terminal in tests
  xxd                                          # showing and comparing bytes in tests
  desktop-file-utils dpkg-dev file             # checking the desktop entry, building the package
  wine64 unzip                                 # running the Windows program and unpacking its zip
  libxml2-utils                                # checking the Windows manifest
  lintian mandoc man-db appstream              # checking the package, its manual page and its metadata
  qt6-wayland weston                           # the dialogs on Wayland, with a compositor without a screen
  ibus ibus-anthy x11-xkb-utils dbus           # typing Japanese through an input method
  libglib2.0-bin                               # asking ibus which window it serves
  x11-xserver-utils                            # keys of their own for the characters tests type
  at-spi2-core python3-pyatspi openbox         # the windows as a screen reader sees them
  orca speech-dispatcher espeak-ng             # and what a screen reader says of them,
  speech-dispatcher-espeak-ng                  # spoken to no sound card
  xauth                                        # an X server that refuses strangers
  locales                                      # a non-Japanese locale for the dialogs' font, a Japanese one for Wine
  libc-l10n                                    # the system's error messages in Japanese, read in EUC-JP too
  chromium firefox-esr                         # playing the web page in real browsers: Chromium, Firefox
  webkit2gtk-driver libwebkit2gtk-4.1-0        # and WebKit: its driver and the browser it drives, under xvfb
)

case "${1:-linux}" in
  linux) packages=("${linux[@]}") ;;
  unit) packages=("${linux[@]}" "${unit[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  web) packages=("${web[@]}") ;;
  all) packages=("${linux[@]}" "${unit[@]}" "${windows[@]}" "${web[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [linux|unit|windows|web|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The tests play in en_US.UTF-8 too, read files under Wine in ja_JP.UTF-8
# (code page 932), and read the system's messages in ja_JP.EUC-JP: locales
# that Debian builds only on request. Each is "name charset", as in
# /etc/locale.gen; `locale -a` lists it in lower case without the hyphen.
if [ "${1:-linux}" = all ]; then
  for entry in "en_US.UTF-8 UTF-8" "ja_JP.UTF-8 UTF-8" "ja_JP.EUC-JP EUC-JP"; do
    name=${entry% *}
    listed=$(echo "$name" | tr 'A-Z' 'a-z' | tr -d '-')
    locale -a | tr 'A-Z' 'a-z' | grep -qx "$listed" && continue
    echo "Generating the locale $name"
    $sudo sed -i "s/^# *\($entry\)/\1/" /etc/locale.gen
    grep -qx "$entry" /etc/locale.gen || echo "$entry" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  done
  # And the terminal in the locales of Japanese terminals that are not UTF-8;
  # after locale-gen, which keeps only what /etc/locale.gen lists. Shift_JIS
  # is no superset of ASCII, which localedef warns of.
  for entry in 'ja_JP.SJIS SHIFT_JIS ja_JP.sjis' 'ja_JP.EUC-JP EUC-JP ja_JP.eucjp'; do
    read -r name charset listed <<<"$entry"
    locale -a | grep -qx "$listed" && continue
    echo "Generating the locale $name"
    $sudo localedef --no-warnings=ascii -f "$charset" -i ja_JP "$name"
  done
fi

# The web page's tests drive Chromium and Firefox through puppeteer-core,
# installed from npm as locked in tests/web/e2e (no browser is downloaded),
# with the node and npm this machine has (Debian 12's node 18 will do); one
# without npm gets Debian's. A package of the lock file that refuses this
# node fails the install rather than the tests. Installed anew whenever the
# lock file has changed since (node_modules keeps a copy of the lock file it
# was installed from).
e2e=$(dirname "$0")/../tests/web/e2e
if [ "${1:-linux}" = all ] && ! cmp -s "$e2e/package-lock.json" "$e2e/node_modules/installed-from.json" 2>/dev/null; then
  if ! command -v npm >/dev/null; then
    echo "Installing: nodejs npm"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nodejs npm >/dev/null
  fi
  echo "Installing the web tests' node packages"
  npm ci --prefix "$e2e" --no-audit --no-fund --engine-strict --loglevel=error
  cp "$e2e/package-lock.json" "$e2e/node_modules/installed-from.json"
fi
