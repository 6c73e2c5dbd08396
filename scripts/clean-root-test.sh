#!/bin/sh
# Installs the Debian package into a fresh Debian 12 root and uses it there as an operator
# would: builds the package (scripts/package.sh), makes the root with debootstrap, installs
# the .deb with apt-get, and starts the program through the menu entry's Exec line as an
# ordinary user under Xvfb. Passes when the program wrote kankyo.txt into the per-user
# folder, listed the private CUPS daemon's queue (clicking it saves its name) and printed
# a waybill through that daemon. Needs root and Debian's package mirror; takes minutes.
#
#   scripts/clean-root-test.sh [MIRROR]     (default http://deb.debian.org/debian)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
mirror=${1:-http://deb.debian.org/debian}
if [ "$(id -u)" -ne 0 ]; then
  echo "clean-root-test: needs root (debootstrap, chroot)" >&2
  exit 1
fi
started=$(date +%s)
step() { echo "clean-root-test: [$(($(date +%s) - started)) s] $*"; }

cd "$top"
env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap poppler-utils >/dev/null
step "building the package"
scripts/package.sh >/dev/null
set -- build-package/hakobune-okurijo_*_amd64.deb
deb=$1

root=$(mktemp -d /var/tmp/hakobune-root.XXXXXX)
chmod 0755 "$root"  # the root folder of the new system, which every user must enter
cupsd_dir=/home/clerk/cupsd
started_pids=""
# The root's /dev and /proc are the machine's own, mounted: stop what runs in the root,
# unmount them before anything is removed, and keep the root when that fails, rather than
# remove through a mount.
cleanup() {
  for pid in $started_pids; do kill "$pid" 2>/dev/null || true; done
  [ ! -f "$root$cupsd_dir/cupsd.pid" ] || chroot "$root" /usr/local/bin/private-cupsd.sh stop "$cupsd_dir" || true
  sleep 1
  for mount in "$root/dev/pts" "$root/dev" "$root/proc"; do
    if mountpoint -q "$mount"; then umount "$mount" || { echo "kept $root: $mount is mounted" >&2; return; }; fi
  done
  rm -rf "$root"
}
trap cleanup EXIT INT TERM

step "debootstrap bookworm into $root"
# The downloaded packages are kept, so that a second run fetches nothing again.
mkdir -p /var/cache/hakobune-clean-root
debootstrap --variant=minbase --cache-dir=/var/cache/hakobune-clean-root bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
# shellcheck disable=SC2016 # $1 is the inner shell's
in_root sh -c 'apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y "./tmp/$1" >/dev/null' \
  sh "$(basename "$deb")"
in_root dpkg -s hakobune-okurijo | grep -q '^Status: install ok installed'
step "installed; now the tools of this test: cupsd, Xvfb, xdotool"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cups xvfb xauth xdotool x11-apps >/dev/null'

# An operator (account "clerk": Debian already has a group "operator") with an empty
# home, and a private CUPS daemon of their own.
in_root useradd -m -s /bin/sh clerk
cp scripts/private-cupsd.sh "$root/usr/local/bin/"
as_clerk() { chroot --userspec=clerk:clerk "$root" env -i PATH=/usr/bin:/bin HOME=/home/clerk \
  LANG=C.UTF-8 "$@"; }
as_clerk /usr/local/bin/private-cupsd.sh start "$cupsd_dir" >/dev/null
as_clerk Xvfb :71 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
started_pids="$started_pids $!"

# The command exactly as the menu entry gives it (it holds no field codes or quotes).
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/jp.hakobune.okurijo.desktop")
step "starting: $exec_line"
set -f
# shellcheck disable=SC2086
as_clerk DISPLAY=:71 CUPS_SERVER="$cupsd_dir/socket/cups.sock" $exec_line &
set +f
started_pids="$started_pids $!"

settings=$root/home/clerk/.local/share/hakobune-okurijo/kankyo.txt
# wait_for CHECK: runs the function CHECK every 0.2 s for up to 20 s until it succeeds.
wait_for() { for _ in $(seq 1 100); do "$1" && return 0; sleep 0.2; done; return 1; }
# On a failure the screen and what the daemon received are kept in /tmp for a look.
fail() {
  echo "clean-root-test: FAILED: $*" >&2
  as_clerk DISPLAY=:71 xwd -root -silent >/tmp/hakobune-clean-root-screen.xwd 2>/dev/null &&
    echo "the screen: /tmp/hakobune-clean-root-screen.xwd" >&2
  if [ -e "$capture" ]; then cp "$capture" /tmp/hakobune-clean-root-capture.pdf && echo "the page: /tmp/hakobune-clean-root-capture.pdf" >&2; fi
  exit 1
}
capture=$root$cupsd_dir/capture/capture.pdf
settings_written() { [ -s "$settings" ]; }
wait_for settings_written || fail "no kankyo.txt in the per-user folder"
[ ! -e "$root/home/clerk/kankyo.txt" ] || fail "kankyo.txt landed in the home folder"
step "kankyo.txt written: $(stat -c '%s bytes' "$settings")"

# The window's fixed layout, in pixels from its top-left corner: the printer list, the
# destination's postal code, address and name boxes, its check button and the print button.
x() { as_clerk DISPLAY=:71 xdotool "$@"; }
window=$(x search --sync --onlyvisible --name 'ハコブネ送り状印刷' | head -n 1)
click() { x mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 938 580
capture_chosen() { head -c 9 "$settings" | grep -q '"capture"'; }
wait_for capture_chosen || fail "the queue 'capture' was not listed or not chosen"
step "the list showed the daemon's queue; choosing it saved it"
click 904 130
x type --delay 50 1000005
click 954 193
x type --delay 50 'Chiyoda 1-9-2'
click 950 236
x type --delay 50 'Yamada'
click 917 278
click 1218 587
# Each digit of the postal code is printed in its own box, so the text comes out spaced.
# Leaving the postal code box put the code's town before the typed address: the program
# found the postal code table that the package installed.
page_printed() { [ -s "$capture" ] && pdftotext "$capture" - 2>/dev/null | tr -d ' \n' |
  grep -qF '1000005東京都千代田区丸の内Chiyoda1-9-2Yamada'; }
wait_for page_printed ||
  fail "no printed page with the postal code, its town and the typed address came through the private cupsd"
step "printed through the private cupsd: $(stat -c '%s bytes' "$capture")"

step "passed"
