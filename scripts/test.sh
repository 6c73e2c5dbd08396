#!/bin/sh
# Installs what the build and the tests need and builds; runs the core and its tests under
# AddressSanitizer and UndefinedBehaviorSanitizer and each fuzz target for a bounded time;
# then starts a private CUPS daemon for the print tests and runs the whole test suite.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-packages.sh --test
scripts/check-format.sh
scripts/check-layers.sh
scripts/build.sh

# -O1 with assertions on: the sanitizers' usual level, and a quicker build than -O2.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DHAKOBUNE_CORE_ONLY=ON \
  -DHAKOBUNE_TESTS=ON -DHAKOBUNE_SANITIZE=ON -DHAKOBUNE_FUZZ=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
LSAN_OPTIONS="suppressions=$top/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --no-tests=error --timeout 300 -j2

scripts/fuzz.sh 20

# Last, the whole suite of the normal build, with the private CUPS daemon for printing and
# the private PostgreSQL server for the book on both engines.
cupsd_dir=$(mktemp -d /tmp/hakobune-cupsd.XXXXXX)
postgres_dir=$(mktemp -d /tmp/hakobune-pg.XXXXXX)
trap 'scripts/private-cupsd.sh stop "$cupsd_dir"; rm -rf "$cupsd_dir";
  scripts/private-postgres.sh stop "$postgres_dir"; rm -rf "$postgres_dir"' EXIT INT TERM
scripts/private-cupsd.sh start "$cupsd_dir" $$ >/dev/null
export HAKOBUNE_CUPSD_DIR="$cupsd_dir"
scripts/private-postgres.sh start "$postgres_dir" $$ >/dev/null
export HAKOBUNE_TEST_POSTGRES_DIR="$postgres_dir"

ctest --test-dir build --output-on-failure --no-tests=error --timeout 300 -j2
