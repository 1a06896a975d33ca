#!/usr/bin/env bash
# Fails when a .cpp or .h under src, tests, tools or bench is not formatted as
# .clang-format says. Usage: format_test.sh SOURCE_DIR
# Exit status 77 (skip) where clang-format is missing.
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format not found: format check skipped"
  exit 77
fi
mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format says"
