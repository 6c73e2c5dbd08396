#!/bin/sh
# Builds the Debian package the Debian way, with debhelper from debian/
# (dpkg-buildpackage -us -uc -b), and checks it with lintian at pedantic level, failing on
# any error, warning or pedantic tag. The tree is copied into build-package/ first, so the
# build leaves nothing in the source tree and always runs in the same folder; the packages
# land in build-package/:
#   hakobune-okurijo_<version>_<arch>.deb         the program
#   hakobune-okurijo-dbgsym_<version>_<arch>.deb  its debug symbols
# The build dependencies come from debian/control and are installed without upgrading
# anything already on the machine.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-packages.sh --package

version=$(dpkg-parsechangelog -S Version)
out=$top/build-package
tree=$out/hakobune-okurijo-${version%-*}
rm -rf "$out"
mkdir -p "$tree"
# The files of the checkout as they are now, committed or not, without what git ignores
# (the build folders); outside a git checkout, everything but the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | tar -c --null -T - --ignore-failed-read -f - | tar -x -C "$tree" -f -
else
  tar -c --exclude=./build --exclude='./build-*' -f - . | tar -x -C "$tree" -f -
fi

(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$(nproc)")
rm -rf "$tree"

changes=$out/hakobune-okurijo_${version}_$(dpkg --print-architecture).changes
lintian --pedantic --display-info --fail-on error,warning,pedantic "$changes"
ls "$out"/*.deb | sed 's/^/package: /'
