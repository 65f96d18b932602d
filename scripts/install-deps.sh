#!/usr/bin/env bash
# Installs from Debian's archive whatever the build, the tests and the quiz
# need and this machine lacks. Run as root or with sudo at hand.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins fonts-noto-cjk  # the dialogs, with a font for Japanese
  qt6-translations-l10n                        # and Qt's buttons in Japanese
  libgtest-dev libbenchmark-dev                # unit tests and benchmarks
  clang libclang-rt-14-dev                     # the fuzzer
  xvfb xdotool                                 # driving real windows in tests
  tmux                                         # driving a real terminal in tests
  desktop-file-utils dpkg-dev file             # checking the desktop entry, building the package
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
