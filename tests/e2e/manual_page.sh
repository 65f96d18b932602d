#!/usr/bin/env bash
# Checks the built manual page with both formatters a reader may have: mandoc's
# linter, and groff as man-db runs it. Any warning fails.
#   manual_page.sh PAGE
set -euo pipefail
page=$1

# Below warnings mandoc only has style notes, such as a line longer than 80
# bytes, which any line of Japanese soon is.
mandoc -T lint -W warning "$page" || { echo "FAIL: mandoc finds fault with $page" >&2; exit 1; }

# groff reads UTF-8 through its preprocessor (-k), as man-db has it do.
warnings=$(groff -k -ww -man -Tutf8 -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns about $page:"$'\n'"$warnings" >&2; exit 1; }
echo "ok: $page formats without a warning"
