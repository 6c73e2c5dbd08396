#!/bin/sh
# Builds the libFuzzer targets in fuzz/ with clang into build-fuzz/ and runs each one for a
# bounded time, starting from its committed seed corpus in fuzz/corpus/. Fails when a
# target crashes, hangs (2 s on one input), runs out of memory or breaks one of its
# invariants; the input that did it is kept in build-fuzz/findings/.
#
#   fuzz.sh [SECONDS_PER_TARGET]      default 20
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHAKOBUNE_CORE_ONLY=ON -DHAKOBUNE_TESTS=OFF -DHAKOBUNE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"

mkdir -p build-fuzz/findings
status=0
for target in settings_reader text_rules checks; do
  # New inputs go to the build folder; the committed seeds stay as they are.
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/$target.log"
  if "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: $runs inputs in $seconds s, nothing found"
  else
    echo "fuzz_$target FAILED (log: $log):" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit "$status"
