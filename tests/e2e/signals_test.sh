#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end the real binary as closing its window does:
# exit status 0, and every connection closed without a byte sent back. A
# second signal changes nothing.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
export QT_QPA_PLATFORM=offscreen

for signals in INT TERM HUP "TERM TERM"; do
  start_server server
  pid=$SERVER_PID
  exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
  printf '11290 140;0\n' >&3
  wait_taken_in 1 || fail "SIG$signals: the line was not read"
  start=$EPOCHREALTIME
  for signal in $signals; do kill -s "$signal" "$pid"; done
  wait_exit "$pid" || fail "SIG$signals did not end the server"
  took=$(seconds_since "$start")
  [[ $EXIT_STATUS -eq 0 ]] || fail "SIG$signals: exit status $EXIT_STATUS, want 0"
  read_to_end 3 "$WORK/received" || fail "SIG$signals: connection not closed"
  [[ ! -s $WORK/received ]] || fail "SIG$signals: the server sent $(wc -c <"$WORK/received") bytes"
  exec 3<&-
  echo "SIG${signals// / SIG}: exit 0 after $took s"
done
echo "signals: ok"
