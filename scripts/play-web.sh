#!/usr/bin/env bash
# Builds the web version and serves build-web/site/ on this machine only; open
# the address it prints in a browser. PORT chooses the port (8000).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
port=${PORT:-8000}
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl-C ends the server)."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
