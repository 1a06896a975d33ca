#!/usr/bin/env bash
# Builds the tests with a sanitizer in a tree of their own and runs them.
# Usage: sanitized_suite.sh thread|address SOURCE_DIR BUILD_DIR
#   thread:  the Qt-free feed and scene tests (the concurrency tests among them)
#   address: every test binary, with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
kind=$1 source=$2 build=$3
case $kind in
  thread)
    flags="-fsanitize=thread -g -O1"
    options=(-DTANKDUEL_WITH_QT=OFF)
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    ;;
  address)
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
    options=(-DTANKDUEL_WITH_QT=ON)
    # Qt and fontconfig keep caches until exit; leaks are not what this run looks for.
    export ASAN_OPTIONS="detect_leaks=0 halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
    ;;
  *) echo "usage: $0 thread|address SOURCE_DIR BUILD_DIR" >&2; exit 2 ;;
esac
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTANKDUEL_BENCH=OFF -DTANKDUEL_SANITIZED_SUITES=OFF \
  "${options[@]}" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="${flags%% -g*}" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
# The fuzzer and the real-binary tests have runs of their own in the main tree.
log=$build/sanitized-tests.log
if ctest --test-dir "$build" -j2 -E '^(fuzz|e2e|sanitize|install)\.|^format$' --output-on-failure >"$log" 2>&1; then
  tail -n 5 "$log"
else
  status=$?
  # the failures and their output, not just the summary
  grep -v -E '^ *(Start|[0-9]+/[0-9]+ Test .* Passed)' "$log" | tail -n 300
  echo "(full log: $log)"
  exit "$status"
fi
