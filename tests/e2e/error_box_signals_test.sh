#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while the start-up error box is open (port 1234
# taken) end the real binary as dismissing the box does: the box goes, the
# exit status is 1, and the two report lines were on stderr before the signal.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_xvfb

# The copy that holds the port needs no screen.
start_server holder offscreen
holder=$SERVER_PID

for signal in TERM INT HUP; do
  "$SERVER" 2>"$WORK/$signal.err" &
  pid=$!
  wait_window 'Application Error' "$pid" || fail "SIG$signal: no error box: $(cat "$WORK/$signal.err")"
  grep -q '^Exception ECouldNotBindSocket in module tankduel-server at [0-9A-F]*\.$' "$WORK/$signal.err" &&
    grep -q '^Could not bind socket. Address and port are already in use.$' "$WORK/$signal.err" ||
    fail "SIG$signal: the report was not on stderr while the box showed: $(cat "$WORK/$signal.err")"
  start=$EPOCHREALTIME
  kill -s "$signal" "$pid"
  wait_exit "$pid" || fail "SIG$signal with the error box open did not end the program"
  took=$(seconds_since "$start")
  [[ $EXIT_STATUS -eq 1 ]] || fail "SIG$signal with the error box open: exit status $EXIT_STATUS, want 1"
  wait_window_gone 'Application Error' || fail "SIG$signal: the error box stayed on screen"
  echo "SIG$signal with the error box open: exit 1 after $took s"
done

# The copy that held the port saw none of it.
still_running "$holder" || fail "the first copy ended"
listening || fail "the first copy stopped listening"
echo "error box signals: ok"
