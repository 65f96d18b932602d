#!/usr/bin/env bash
# Displays that take a connection but never answer, Qt platforms that find
# no screen, a WAYLAND_SOCKET that is no connection, and limits on the
# process that leave Qt too little to start: each is found out before any
# window, and the quiz plays in the terminal after a line that says why,
# instead of a crash, an abort or a wait for ever.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
fallback_game "$program"

# Qt platforms that start without a screen, or abort for want of one.
falls_back 'Qt の linuxfb プラグインに画面がありません' QT_QPA_PLATFORM="linuxfb:fb=$work/no-framebuffer"
falls_back 'Qt の eglfs プラグインに画面がありません' QT_QPA_PLATFORM=eglfs
echo '{"screens": []}' >"$work/no-screens.json"
falls_back 'Qt の offscreen プラグインに画面がありません' QT_QPA_PLATFORM="offscreen:configfile=$work/no-screens.json"
# A plugin that lies only where QT_QPA_PLATFORM_PLUGIN_PATH points, as Qt
# looks there: Qt's offscreen plugin under a key of its own.
mkdir "$work/plugins"
python3 -c 'import sys; open(sys.argv[2], "wb").write(open(sys.argv[1], "rb").read().replace(b"offscreen", b"elsewhere"))' \
  "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqoffscreen.so" "$work/plugins/libelsewhere.so"
falls_back 'Qt の elsewhere プラグインを読み込めません' QT_QPA_PLATFORM=elsewhere
falls_back 'Qt の elsewhere プラグインに画面がありません' QT_QPA_PLATFORM="elsewhere:configfile=$work/no-screens.json" \
  QT_QPA_PLATFORM_PLUGIN_PATH="$work/plugins"

# A WAYLAND_SOCKET naming no open descriptor is ignored, with a line of its own.
falls_back 'WAYLAND_DISPLAY=wayland-0 の Wayland コンポジターに接続できません' WAYLAND_DISPLAY=wayland-0 WAYLAND_SOCKET=99
grep -qxF 'WAYLAND_SOCKET=99 は Wayland への接続ではないため、無視します。' "$work/err" ||
  fail "WAYLAND_SOCKET=99 not named as ignored: $(cat "$work/err")"

# Servers that accept a connection and then say nothing: an X server on a
# TCP port (6000 plus the display number) and a Wayland compositor.
python3 - "$work/port" "$XDG_RUNTIME_DIR/silent" <<'PYTHON' &
import socket, sys, threading
def hold(server):
    held = []
    while True:
        held.append(server.accept()[0])
tcp = socket.socket()
for port in range(6100, 7000):
    try:
        tcp.bind(("127.0.0.1", port))
        break
    except OSError:
        pass
tcp.listen(8)
unix = socket.socket(socket.AF_UNIX)
unix.bind(sys.argv[2])
unix.listen(8)
threading.Thread(target=hold, args=(unix,), daemon=True).start()
with open(sys.argv[1] + ".part", "w") as f:
    f.write(str(port - 6000))
__import__("os").rename(sys.argv[1] + ".part", sys.argv[1])
hold(tcp)
PYTHON
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the silent servers did not start"
falls_back "DISPLAY=127.0.0.1:$(cat "$work/port") の X サーバーが応答しません" DISPLAY="127.0.0.1:$(cat "$work/port")"
falls_back 'WAYLAND_DISPLAY=silent の Wayland コンポジターが応答しません' WAYLAND_DISPLAY=silent

# An X server that is stopped: it takes connections and never answers.
mkdir "$work/stopped"
start_xvfb "$work/stopped" 640x480 || fail "Xvfb did not start"
stopped_pid=$xvfb_pid
pids+=("$stopped_pid")
trap 'kill -CONT "$stopped_pid" 2>/dev/null || true; cleanup' EXIT  # a stopped server does not end
stopped=$DISPLAY
unset DISPLAY
kill -STOP "$stopped_pid"
falls_back "DISPLAY=$stopped の X サーバーが応答しません" DISPLAY="$stopped"
# Killed while it waits for the stopped server, the program leaves no probe
# behind: once the program has started one, each is gone within 20 seconds.
DISPLAY="$stopped" "$dir/pelmora" </dev/null >/dev/null 2>&1 &
pid=$!
for _ in $(seq 200); do pgrep -P "$pid" >/dev/null && break; sleep 0.1; done
pgrep -P "$pid" >/dev/null || fail "the program started no probe of the display"
kill "$pid"
wait "$pid" 2>/dev/null || true
for _ in $(seq 200); do pgrep -f "^$dir/pelmora" >/dev/null || break; sleep 0.1; done
! pgrep -f "^$dir/pelmora" >/dev/null || fail "a probe of the display outlived the program: $(pgrep -af "^$dir/pelmora")"
echo "ok: no probe left behind"
kill -CONT "$stopped_pid"

# A working X server, with too few descriptors or too little address space
# left for Qt; under those limits the terminal still plays.
start_x
live=$DISPLAY
unset DISPLAY
falls_back '開けるファイルの数が足りません' DISPLAY="$live" prlimit --nofile=5
falls_back '使えるメモリーが足りません' DISPLAY="$live" prlimit --as=$((100000 * 1024))
