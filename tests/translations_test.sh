#!/usr/bin/env bash
# Fails when a text of tankduel-feed lacks its translation in a shipped .ts
# file, or a .ts file holds a text the sources no longer have: lupdate runs
# over src/client into copies of the .ts files, with the options of the
# update_translations target but the dropping of gone texts, and any
# unfinished, vanished or obsolete entry is a failure.
# Usage: translations_test.sh LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_OPTION...
set -euo pipefail
lupdate=$1 source=$2
shift 2
ts_files=()
while [[ $1 != -- ]]; do
  ts_files+=("$1")
  shift
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copies=()
for ts in "${ts_files[@]}"; do
  cp "$ts" "$work/"
  copies+=("$work/$(basename "$ts")")
done
(cd "$source" && "$lupdate" "$@" src/client -extensions cpp,h -ts "${copies[@]}") >"$work/lupdate.log" 2>&1 || {
  cat "$work/lupdate.log"
  echo "FAIL: lupdate failed"
  exit 1
}

status=0
for copy in "${copies[@]}"; do
  if grep -q 'type="\(unfinished\|vanished\|obsolete\)"' "$copy"; then
    echo "FAIL: $(basename "$copy") is not up to date with the sources; these texts are new or gone:"
    grep -B3 'type="\(unfinished\|vanished\|obsolete\)"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
done
if ((status)); then
  echo "Bring the .ts files up to the sources with 'cmake --build build --target update_translations'," \
    "then translate what is new (Qt Linguist: linguist translations/tankduel-feed_LL.ts, or by hand)."
fi
exit $status
