#!/bin/sh
# Builds the libFuzzer targets in fuzz/ with clang into build-fuzz/, replays every committed
# seed once (a deterministic ctest), then runs each target for a bounded time from its seed
# corpus in fuzz/corpus/. Fails when a target crashes, hangs (2 s on one input), runs out of
# memory or breaks one of its invariants; the input that did it is kept in build-fuzz/findings/.
# The inputs a timed run adds go to a fresh folder that is removed afterwards, so one run
# never starts from what an earlier one found.
#
#   fuzz.sh [SECONDS_PER_TARGET]      default 20
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHAKOBUNE_CORE_ONLY=ON -DHAKOBUNE_TESTS=OFF -DHAKOBUNE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error --timeout 300

mkdir -p build-fuzz/findings
work=$(mktemp -d /tmp/hakobune-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
status=0
for target in settings_reader text_rules checks; do
  mkdir -p "$work/$target"
  log="build-fuzz/$target.log"
  if "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: $runs inputs in $seconds s, nothing found"
  else
    echo "fuzz_$target FAILED (log: $log):" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit "$status"
