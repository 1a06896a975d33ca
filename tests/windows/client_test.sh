#!/usr/bin/env bash
# tankduel-feed.exe under wine64 against the Linux tankduel-server (on Qt's
# offscreen platform, its connection log on): check tells exactly what the
# Linux check tells, from a file and from standard input, with the same exit
# status; replay sends every line of the sample duel; bench's connections
# each send all their lines; Ctrl+C interrupts demo as SIGINT does on Linux
# (status 130, "interrupted"); play opens its window on a server it starts
# (the tankduel-server.exe beside it), says it has no sound, and its server
# ends with it, whether Ctrl+C ends play or play is killed.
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

# --- play: its own server, the tankduel-server.exe beside it, ends with it -----
# Ctrl+C ends play, which ends its server; a killed play leaves its server to
# the job that ends with it.
# Wine names it by its Windows path, as play started it (without .exe).
server_exe() { pgrep -f '\\tankduel-server(\.exe)?( |$)' >/dev/null; }
server_exe_gone() { ! server_exe && ! listening; }
for end in INT KILL; do
  feed_exe play 2>"$WORK/play-$end.err" &
  play=$!
  wait_listening 4 "$play" || fail "play ($end): its server does not listen: $(cat "$WORK/play-$end.err")"
  server_exe || fail "play ($end): a server listens, but not its tankduel-server.exe"
  wait_window 'tankduel play' || fail "play ($end): no play window: $(cat "$WORK/play-$end.err")"
  wait_until "the line on the started server" has_line "$WORK/play-$end.err" \
    'tankduel-feed: play: Playing on a server started for this window' "$play" ||
    fail "play ($end): $(cat "$WORK/play-$end.err")"
  has_line "$WORK/play-$end.err" 'tankduel-feed: no sound: .*no SDL2' "$play" ||
    fail "play ($end): no word on the sound: $(cat "$WORK/play-$end.err")"
  if [[ $end == INT ]]; then
    interrupt "$FEED_EXE" || fail "no Windows process to interrupt"
  else
    kill -KILL "$(windows_pid "$FEED_EXE")" || fail "no Windows process to kill"
  fi
  wait_exit "$play" || fail "play did not end on $end"
  [[ $end == KILL ]] || ((EXIT_STATUS == 0)) || fail "play: exit status $EXIT_STATUS after Ctrl+C, want 0"
  wait_until "the end of play's server" server_exe_gone || fail "play ($end): its server outlived it"
done
echo "play: its own server, ended with it (Ctrl+C, killed)"
echo "client under wine: ok"
