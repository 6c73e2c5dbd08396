#!/bin/sh
# Installs the build in BUILD_DIR into a throw-away folder and checks what a desktop reads
# there: the menu entry with desktop-file-validate, the metainfo with appstreamcli (on its
# own, and together with the entry and the icons it names), and the manual pages with man.
set -eu
build_dir=$1
root=$(mktemp -d /tmp/hakobune-install.XXXXXX)
trap 'rm -rf "$root"' EXIT INT TERM
cmake --install "$build_dir" --prefix "$root/usr" >/dev/null

set -- "$root"/usr/share/applications/*.desktop
[ -f "$1" ] || { echo "no .desktop file installed" >&2; exit 1; }
desktop-file-validate "$@"
set -- "$root"/usr/share/metainfo/*.metainfo.xml
[ -f "$1" ] || { echo "no metainfo file installed" >&2; exit 1; }
appstreamcli validate --no-net "$@"
appstreamcli validate-tree --no-net "$root"
# Each manual page renders without a warning from troff (Japanese has no spaces to break
# lines at, and a page without break points warns on every long line).
for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/ja/man1/*.1.gz; do
  warnings=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
done
echo "desktop files: valid"
