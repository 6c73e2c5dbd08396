#!/bin/sh
# Builds the libFuzzer targets in fuzz/ with clang into build-fuzz/ and replays every
# committed seed once (a deterministic ctest). Then:
#
#   fuzz.sh [SECONDS_PER_TARGET]     the short run of the test command (default 20 s each),
#                                    from the committed seeds into a fresh folder that is
#                                    removed afterwards, so one run never starts from what an
#                                    earlier one found
#   fuzz.sh --long [RUNS [SECONDS [TARGET...]]]
#                                    each target (default: all) until it has tried RUNS inputs
#                                    (default 10,000,000) or SECONDS have passed (0, the
#                                    default: no limit); new coverage is merged, minimised with
#                                    -merge=1, into the committed seeds in fuzz/corpus/
#
# Either way it prints inputs tried, coverage and findings per target, and fails when a
# target crashes, hangs (2 s on one input), runs out of memory or breaks one of its
# invariants; the input that did it is kept in build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
long=false
targets="settings_reader text_rules checks postal_table csv_reader"
if [ "${1:-}" = "--long" ]; then
  long=true
  runs=${2:-10000000}
  seconds=${3:-0}
  if [ "$#" -gt 3 ]; then
    shift 3
    targets="$*"
  fi
else
  runs=-1
  seconds=${1:-20}
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHAKOBUNE_CORE_ONLY=ON -DHAKOBUNE_TESTS=OFF -DHAKOBUNE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error --timeout 300

mkdir -p build-fuzz/findings
work=$(mktemp -d /tmp/hakobune-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
status=0
for target in $targets; do
  program="build-fuzz/fuzz/fuzz_$target"
  mkdir -p "$work/$target"
  log="build-fuzz/$target.log"
  if "$program" -runs="$runs" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    tried=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    echo "fuzz_$target: $tried inputs, $coverage, nothing found"
    if $long; then
      before=$(ls "fuzz/corpus/$target" | wc -l)
      "$program" -merge=1 "fuzz/corpus/$target" "$work/$target" >"$log.merge" 2>&1
      echo "fuzz_$target: seeds $before -> $(ls "fuzz/corpus/$target" | wc -l) after merging new coverage"
    fi
  else
    echo "fuzz_$target FAILED (log: $log):" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit "$status"
