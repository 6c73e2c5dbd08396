#!/bin/sh
# Installs the Debian 12 packages that the program needs (libqt6sql6-psql for a book on an
# office's PostgreSQL server); with --test also what the tests need (postgresql-15 for the
# private server the book's tests start); with --package instead what building the Debian
# package needs: the build dependencies that debian/control names, and lintian. Packages
# already installed are left at their version: nothing is upgraded. Runs apt-get through
# sudo when not started as root.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

packages="cmake g++ make pkg-config qt6-base-dev libcups2-dev cups cups-client cups-bsd
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-ipamj-mincho printer-driver-cups-pdf fcitx5-frontend-qt6
  libqt6sql6-sqlite libqt6sql6-psql libcsv-dev qt6-translations-l10n"
if [ "${1:-}" = "--test" ]; then
  packages="$packages libgtest-dev googletest locales poppler-utils python3 python3-fitz xauth xvfb
    clang libclang-rt-14-dev clang-format desktop-file-utils appstream postgresql-15
    fcitx5 fcitx5-mozc dbus-daemon dbus-bin xdotool man-db"
fi

$SUDO apt-get update
if [ "${1:-}" = "--package" ]; then
  # apt-get build-dep installs only what debian/control's Build-Depends lacks (and
  # build-essential), so a package already installed is used as it is.
  apt_get build-dep -y --no-install-recommends --no-upgrade "$top"
  apt_get install -y --no-install-recommends --no-upgrade lintian
  exit 0
fi
# shellcheck disable=SC2086
apt_get install -y --no-install-recommends --no-upgrade $packages
