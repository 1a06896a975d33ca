#!/usr/bin/env bash
# tankduel-feed.exe under wine64 against the Linux tankduel-server (on Qt's
# offscreen platform, its connection log on): check tells exactly what the
# Linux check tells, from a file and from standard input, with the same exit
# status; replay sends every line of the sample duel; bench's connections
# each send all their lines; Ctrl+C interrupts demo as SIGINT does on Linux
# (status 130, "interrupted").
# Usage: client_test.sh FEED.exe LINUX_BUILD_FOLDER
set -uo pipefail
HANG_GUARD_SECONDS=${HANG_GUARD_SECONDS:-180} # a wine start takes longer; still only a guard
source "$(dirname "$0")/../e2e/lib.sh"
begin_test "$@"
FEED_EXE=$SERVER
SERVER=$BUILD/tankduel-server
FEED=$BUILD/tankduel-feed
DUEL=$E2E_DIR/../../docs/examples/duel.txt
source "$E2E_DIR/../windows/wine_lib.sh"
[[ -x $SERVER && -x $FEED ]] || fail "no Linux programs in $BUILD"
feed_exe() { "$WINE_RUN" "$FEED_EXE" "$@"; }

# --- check: the same verdicts as on Linux ----------------------------------
# The first line names where the decimal symbol came from: Linux's locale,
# Windows' regional settings (wine's: en-US, whose symbol is the full stop).
same_check() { # linux windows
  [[ $(head -n 1 "$2") == "decimal symbol '.' (from en-US)" ]] && cmp -s <(tail -n +2 "$1") <(tail -n +2 "$2")
}
printf '1012 128;90\n10x 1;1\n' >"$WORK/bad.txt"
for input in "$DUEL" "$WORK/bad.txt"; do
  "$FEED" check "$input" >"$WORK/linux.out" 2>&1
  want=$?
  feed_exe check "$input" >"$WORK/windows.out" 2>&1
  got=$?
  ((got == want)) || fail "check $(basename "$input"): exit status $got, Linux $want"
  same_check "$WORK/linux.out" "$WORK/windows.out" || fail "check $(basename "$input") differs: $(diff "$WORK/linux.out" "$WORK/windows.out")"
  feed_exe check <"$input" >"$WORK/stdin.out" 2>&1
  same_check "$WORK/linux.out" "$WORK/stdin.out" || fail "check of standard input differs: $(diff "$WORK/linux.out" "$WORK/stdin.out")"
done
echo "check: as on Linux"

# --- replay and bench against the Linux server ------------------------------
QT_LOGGING_RULES='tankduel.connections.info=true' start_server linux offscreen
feed_exe replay "$DUEL" --rate 0 >"$WORK/replay.out" 2>&1 || fail "replay: $(cat "$WORK/replay.out")"
wait_until "replay's connection end" has_line "$WORK/linux.err" ': ended: client closed; 55 applied' "$SERVER_PID" ||
  fail "replay: $(cat "$WORK/linux.err")"
echo "replay: all 55 lines applied"

feed_exe bench --clients 2 --lines 500 >"$WORK/bench.out" 2>&1 || fail "bench: $(cat "$WORK/bench.out")"
ends() { [[ $(grep -c ': ended: client closed; 500 applied' "$WORK/linux.err") -eq 2 ]] && return 0; still_running "$SERVER_PID" || return 2; return 1; }
wait_until "bench's two connection ends" ends || fail "bench: $(cat "$WORK/linux.err")"
echo "bench: $(tr -d '\r' <"$WORK/bench.out" | tail -n 1)"

# --- Ctrl+C interrupts demo as SIGINT does -------------------------------------
feed_exe demo >"$WORK/demo.out" 2>&1 &
demo=$!
demo_connected() { [[ $(ss -tnH state established '( dport = :1234 )' | wc -l) -ge 2 ]] && return 0; still_running "$demo" || return 2; return 1; }
wait_until "demo's two connections" demo_connected || fail "demo: $(cat "$WORK/demo.out")"
interrupt "$FEED_EXE" || fail "no Windows process to interrupt"
wait_exit "$demo" || fail "Ctrl+C did not end demo"
((EXIT_STATUS == 130)) || fail "demo: exit status $EXIT_STATUS after Ctrl+C, want 130: $(cat "$WORK/demo.out")"
tr -d '\r' <"$WORK/demo.out" | grep -qx 'tankduel-feed: demo: interrupted' || fail "demo: $(cat "$WORK/demo.out")"
echo "demo: Ctrl+C, status 130"
kill -TERM "$SERVER_PID"
wait_exit "$SERVER_PID"
echo "client under wine: ok"
