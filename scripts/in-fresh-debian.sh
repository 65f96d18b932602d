#!/usr/bin/env bash
# Runs a command of this checkout in a fresh Debian 12 root, as a new user's
# machine would: Debian's archive and npm only, no locale, nothing installed
# by hand. The root is made with debootstrap, the files git tracks (or would,
# untracked and not ignored) are copied to /root/pelmora as the work tree has
# them, without any build, and the command runs there with a login's bare
# environment.
#   scripts/in-fresh-debian.sh scripts/test.sh
#   scripts/in-fresh-debian.sh bash -c 'echo あ | scripts/play.sh'
# PELMORA_ROOT names the folder for the root (default: a new one under
# /var/tmp); it is removed at the end unless PELMORA_KEEP_ROOT=1.
# Needs root: debootstrap, mounts and chroot.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (debootstrap and chroot need it)" >&2; exit 2; }

stage() { printf '[%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }

if ! command -v debootstrap >/dev/null; then
  stage "Installing debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

root=${PELMORA_ROOT:-$(mktemp -d /var/tmp/pelmora-root.XXXXXX)}
# The root's / is what every user of it must pass through: a system's own is
# 755, mktemp's folder 700 (the tests that play as nobody found no libc).
mkdir -p "$root"
chmod 755 "$root"
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  # Only once nothing of the host is mounted below it.
  if [ "${PELMORA_KEEP_ROOT:-0}" != 1 ] && ! grep -q " $root/" /proc/mounts; then
    rm -rf "$root"
  fi
}
trap cleanup EXIT

stage "Making a Debian 12 root in $root"
debootstrap bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 \
  || { tail -n 20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
rm -f "$root/etc/apt/sources.list"
cat >"$root/etc/apt/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cp /etc/resolv.conf "$root/etc/"

mount_in() { # TYPE-OR-bind SOURCE TARGET [OPTIONS]
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" ${4:+-o "$4"} "$2" "$root$3"; fi
  mounted+=("$root$3")
}
mount_in proc proc /proc
mount_in sysfs sys /sys
mount_in bind /dev /dev
mount_in bind /dev/pts /dev/pts
mount_in tmpfs shm /dev/shm mode=1777

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=xterm \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Where this machine reaches the registries through certificates of its own,
# the root trusts them too (a machine on the open internet has none).
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  stage "Trusting this machine's extra certificate authorities"
  in_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq ca-certificates >/dev/null
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  in_root update-ca-certificates >/dev/null
fi

stage "Copying the work tree at $(git rev-parse --short HEAD) into the root"
mkdir "$root/root/pelmora"
git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done \
  | tar -c --null -T - | tar -x -C "$root/root/pelmora"

stage "Running $* in the root"
status=0
in_root /bin/bash -lc 'cd /root/pelmora && exec "$@" </dev/null' bash "$@" || status=$?
stage "Finished with status $status"
exit "$status"
