#!/bin/sh
# Follows the README's two set-up commands in both orders on a fresh clone of HEAD: the
# run command, then the test command, then the run command again. So the test command
# must pass after the run command configured the build, and the run command must start
# the program after the test command did. The run command is judged by what the program
# does when it starts in an empty folder: it writes kankyo.txt there.
#
#   check-readme-order.sh [LOG]      (as root, or as a user who may use sudo)
#
# LOG, when given, keeps the test command's whole output after the clone is removed.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
clone=$(mktemp -d /tmp/hakobune-order.XXXXXX)
# Open like an ordinary clone, so that the tests that act as another user can run the program.
chmod 0755 "$clone"
trap 'rm -rf "$clone"' EXIT INT TERM
git clone -q "$top" "$clone/repo"

start_program() {
  work="$clone/work-$1"
  mkdir -p "$work"
  (cd "$work" && QT_QPA_PLATFORM=offscreen exec "$clone/repo/scripts/run.sh") >"$clone/run-$1.log" 2>&1 &
  pid=$!
  # The build may take minutes; the program's first start then writes kankyo.txt.
  waited=0
  while [ ! -s "$work/kankyo.txt" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 3600 ]; do
    sleep 1
    waited=$((waited + 1))
  done
  if [ ! -s "$work/kankyo.txt" ]; then
    echo "run command ($1): the program did not start; log:" >&2
    tail -n 30 "$clone/run-$1.log" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  kill "$pid"
  wait "$pid" || true
  echo "run command ($1): the program started and wrote kankyo.txt"
}

start_program first
if ! "$clone/repo/scripts/test.sh" >"$clone/test.log" 2>&1; then
  if [ $# -ge 1 ]; then cp "$clone/test.log" "$1"; fi
  echo "test command after the run command FAILED; log:" >&2
  tail -n 40 "$clone/test.log" >&2
  exit 1
fi
if [ $# -ge 1 ]; then cp "$clone/test.log" "$1"; fi
echo "test command after the run command: $(grep -E 'tests passed' "$clone/test.log" | tail -n 1)"
echo "skipped: $(grep -c -E '\*\*\*Skipped|Not Run' "$clone/test.log" || true)"
start_program again
echo "both orders work"
