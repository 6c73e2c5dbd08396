#!/bin/sh
# Builds the program and its tests into build/. Every option is given here, so that
# whatever configured build/ before (scripts/run.sh builds the program alone into the same
# folder) the tests are built.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAKOBUNE_TESTS=ON -DHAKOBUNE_CORE_ONLY=OFF \
  -DHAKOBUNE_SANITIZE=OFF -DHAKOBUNE_FUZZ=OFF
cmake --build build -j"$(nproc)"
