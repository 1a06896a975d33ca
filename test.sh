#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh test
cd build
ctest --output-on-failure -j2
