#!/usr/bin/env bash
# Builds the position message fuzzer with clang's libFuzzer and runs it.
#
#   run.sh SECONDS BUILD_DIR
#
# Builds into BUILD_DIR (again only when a source changed), copies the seed
# corpus of tests/fuzz/corpus into a scratch folder in BUILD_DIR, and fuzzes
# for at most SECONDS seconds. Exit status: 0 when nothing was found, 77 (skip)
# when clang++ or its libFuzzer is not there, anything else on a finding or a
# build failure. Crash inputs are kept in BUILD_DIR/artifacts.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 SECONDS BUILD_DIR" >&2
  exit 2
fi
seconds=$1
build=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

cxx=${FUZZ_CXX:-$(command -v clang++ || true)}
if [[ -z "$cxx" ]]; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi

mkdir -p "$build"
build=$(cd "$build" && pwd)
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -Wall -Wextra)

# A toolchain without libFuzzer is a skip, not a failure.
probe="$build/probe.cpp"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' >"$probe"
if ! "$cxx" "${flags[@]}" "$probe" -o "$build/probe" >"$build/probe.log" 2>&1; then
  echo "$cxx cannot build a libFuzzer target (see $build/probe.log): fuzzing skipped"
  exit 77
fi

sources=("$here/message_fuzzer.cpp")
for unit in line_reader position_batch position_line number_grammar number_extended number_single number_fault decimal_separator decimal_separator_posix; do
  sources+=("$root/src/feed/$unit.cpp")
done
# The reference rules the program's reading is held against.
for unit in position_message str_to_float; do
  sources+=("$root/tests/support/$unit.cpp")
done
headers=("$root"/src/feed/*.h "$root"/tests/support/position_message.h "$root"/tests/support/str_to_float.h)
fuzzer="$build/message_fuzzer"
stale=0
[[ -x "$fuzzer" ]] || stale=1
for f in "${sources[@]}" "${headers[@]}" "$0"; do
  [[ "$f" -nt "$fuzzer" ]] && stale=1
done
if [[ $stale -eq 1 ]]; then
  echo "building $fuzzer"
  "$cxx" "${flags[@]}" -I"$root" "${sources[@]}" -o "$fuzzer.tmp"
  mv "$fuzzer.tmp" "$fuzzer"
fi

corpus=$(mktemp -d "$build/corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$here"/corpus/* "$corpus"/
mkdir -p "$build/artifacts"

# libFuzzer reports a finding as 77 unless told otherwise, and 77 is the skip.
"$fuzzer" -max_total_time="$seconds" -timeout=20 -error_exitcode=1 -timeout_exitcode=1 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$here/message.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$corpus"
