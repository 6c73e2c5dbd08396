#!/bin/sh
# Builds the Debian package into build-package/ (hakobune-okurijo_<version>_amd64.deb) with
# Debian's hardening flags, and checks it with lintian, which fails on errors.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-packages.sh --package

# The flags Debian builds its own packages with: fortified functions, stack protector,
# read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAKOBUNE_TESTS=OFF -DHAKOBUNE_CORE_ONLY=OFF \
  -DHAKOBUNE_SANITIZE=OFF -DHAKOBUNE_FUZZ=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build-package -j"$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
set -- build-package/*.deb
lintian --fail-on error --display-info "$1"
echo "package: $1"
