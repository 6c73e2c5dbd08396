#!/bin/sh
# Runs a command on a private X display with a private fcitx5 daemon and Mozc, so that a test
# types into the window through the input method exactly as an operator does: key presses
# reach the X server, Qt hands them to fcitx5 over D-Bus, and Mozc converts them.
#
#   with-fcitx5.sh COMMAND [ARG...]
#
# Everything the daemons write (configuration, Mozc's dictionary state, the D-Bus socket)
# stays in a temporary folder that is removed at the end.
set -eu
if [ "$(id -u)" -eq 0 ]; then
  # Mozc's converter refuses to run as root, and an operator never types as root either; so
  # the display, the daemons and the window all run as an unprivileged user.
  if ! runuser -u nobody -- test -x "$1"; then
    echo "skipped: the user nobody cannot run $1 (its folder is closed to other users)"
    exit 77
  fi
  exec runuser -u nobody -- "$0" "$@"
fi
work=$(mktemp -d /tmp/hakobune-im.XXXXXX)
xvfb_pid=""
fcitx_pid=""
cleanup() {
  [ -z "$fcitx_pid" ] || kill "$fcitx_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  # Only the converter our fcitx5 started: a developer's own desktop may be running one too.
  for pid in $(pgrep -u "$(id -u)" -x mozc_server || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HAKOBUNE_IM_WORK=$work"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkdir -p "$work/home" "$work/config/fcitx5" "$work/run"
chmod 0700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"

# One group: the keyboard first (fcitx5's "off" state), Mozc second, switched on by Ctrl+Space.
cat >"$work/config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE

# Xvfb writes the display number it chose once it is ready for clients.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
tries=0
while [ ! -s "$work/display" ] && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb

export HAKOBUNE_IM_WORK="$work"
status=0
dbus-run-session -- sh -c '
  # No X input method server (the window talks D-Bus) and no Wayland: those only make it wait.
  fcitx5 --disable=xim,wayland,waylandim,kimpanel,notificationitem,notifications,fcitx4frontend,ibusfrontend,clipboard >"$HAKOBUNE_IM_WORK/fcitx5.log" 2>&1 &
  fcitx_pid=$!
  # Asking the daemon itself would have D-Bus start a second one; ask the bus who owns its name.
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.fcitx.Fcitx5 2>/dev/null | grep -q "boolean true" || [ "$tries" -ge 200 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  status=0
  "$@" || status=$?
  kill "$fcitx_pid" 2>/dev/null || true
  [ "$status" -eq 0 ] || { echo "--- fcitx5 log" >&2; tail -n 30 "$HAKOBUNE_IM_WORK/fcitx5.log" >&2; }
  exit "$status"
' sh "$@" || status=$?
exit "$status"
