#!/bin/sh
# Fails when a C++ file of the repository differs from what clang-format makes of it with
# the style in .clang-format. To format everything: scripts/check-format.sh --fix
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  clang-format -i $files
  exit 0
fi
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "Some files are not formatted; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: $(echo "$files" | wc -l) files as .clang-format wants them"
