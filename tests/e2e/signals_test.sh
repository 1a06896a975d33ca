#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end the real binary as closing its window does:
# exit status 0, and every connection closed. A second signal changes nothing.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_private_network "$@"
SERVER=$1
export QT_QPA_PLATFORM=offscreen

for signals in INT TERM HUP "TERM TERM"; do
  "$SERVER" 2>/dev/null &
  pid=$!
  wait_listening || fail "SIG$signals: not listening"
  exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
  printf '11290 140;0\n' >&3
  for signal in $signals; do kill -s "$signal" "$pid"; done
  wait_exit "$pid" 10 || fail "SIG$signals did not end the server"
  [[ $EXIT_STATUS -eq 0 ]] || fail "SIG$signals: exit status $EXIT_STATUS, want 0"
  [[ -z $(timeout 2 cat <&3) ]] || fail "SIG$signals: the server sent something"
  timeout 2 cat <&3 >/dev/null || fail "SIG$signals: connection not closed"
  exec 3<&-
done
echo "signals: ok"
