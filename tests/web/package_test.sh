#!/usr/bin/env bash
# The web zip, as a teacher unpacks it onto a host: the site and nothing
# else but the read-me and the license, the read-me telling where
# default.dat goes, how to check it and that a sub-path works.
#   tests/web/package_test.sh BUILD_DIR
set -euo pipefail
build=$1
# A script an earlier build made, which this one no longer does, is not kept.
echo 'an earlier build' >"$build/site/page.js"
cmake --build "$build" --target web_package >/dev/null
[ ! -e "$build/site/page.js" ] || { echo "the site keeps an earlier build's page.js"; exit 1; }
zip=$(ls "$build"/pelmora-*-web.zip)
folder=$(basename "$zip" .zip)
listed=$(unzip -Z1 "$zip" | sed "s|^$folder/||" | grep -v '^$' | sort)
site=$(ls "$build/site" | sort)
expected=$(printf '%s\n' $site LICENSE.txt readme.txt | sort)
if [ "$listed" != "$expected" ]; then
  echo "the zip holds:"; echo "$listed"; echo "expected:"; echo "$expected"; exit 1
fi
for name in $site; do
  case $name in
    *.cmake|CMake*|*.a|*.ninja) echo "the site holds a build file: $name"; exit 1 ;;
  esac
done
readme=$(unzip -p "$zip" "$folder/readme.txt")
for text in default.dat check.html 'サブ パス' sub-path 'GitHub Pages'; do
  grep -qF "$text" <<<"$readme" || { echo "the read-me does not say: $text"; exit 1; }
done
manifest=$(cat "$build/site/manifest.webmanifest")
# Without an id the app is its start address, the folder: an id would be
# taken from the host's root, and every copy on the host one app.
grep -q '"purpose": "maskable"' <<<"$manifest" || { echo "the manifest has no maskable icon"; exit 1; }
grep -q '"start_url": "./"' <<<"$manifest" && ! grep -q '"id"' <<<"$manifest" ||
  { echo "the manifest's app is not its folder"; exit 1; }
