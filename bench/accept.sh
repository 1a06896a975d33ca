#!/usr/bin/env bash
# Accept figures for the real server, printed, never judged.
#
#   bench/accept.sh [BUILD_DIR]        (default: build)
#   PASSES=5 ROUNDS=300 BURST=64 bench/accept.sh
#   SERVER=/elsewhere/tankduel-server bench/accept.sh    (another build's server)
#
# Inside a private network namespace, whose ListenOverflows counter nothing
# else touches, it starts tankduel-server on Qt's offscreen platform and,
# beside it on another port, bench/lf_count_server with the same backlog of
# 15: a plain thread-per-connection server, the yardstick of what this machine
# allows. Each pass runs build/bench/accept_bench against the server, then
# against the yardstick: ROUNDS sequential connect-send-close rounds, BURST
# clients at once each sending a line and closing, and BURST clients at once
# held until all have connected. At the end it waits for the server's thread
# count to come back to where it started (every connection served and closed)
# and ends the server with SIGTERM.
# Needs root for the namespace (unshare -n), or user namespaces.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$HERE/../build}" && pwd) || exit 2
enter_private_network "$BUILD"

SERVER=${SERVER:-$BUILD/tankduel-server}
BENCH=$BUILD/bench/accept_bench
YARDSTICK=$BUILD/bench/lf_count_server
for f in "$SERVER" "$BENCH" "$YARDSTICK"; do
  [[ -x $f ]] || fail "$f is missing; build it: cmake --build $BUILD -j2 --target tankduel-server accept_bench lf_count_server"
done
PASSES=${PASSES:-3}
ROUNDS=${ROUNDS:-300}
BURST=${BURST:-64}
YARDSTICK_PORT=4321
ulimit -n "$(ulimit -Hn)"
log=$(mktemp)
trap 'kill $(jobs -p) 2>/dev/null; rm -f "$log"' EXIT

threads_of() { awk '$1 == "Threads:" { print $2 }' "/proc/$1/status"; }
yardstick_listening() { ss -ltnH | grep -q "0\.0\.0\.0:$YARDSTICK_PORT "; }

QT_QPA_PLATFORM=offscreen "$SERVER" 2>"$log" &
server=$!
"$YARDSTICK" "$YARDSTICK_PORT" 15 >/dev/null 2>&1 &
yardstick=$!
wait_listening 4 "$server" || fail "the server does not listen: $(cat "$log")"
wait_until "the yardstick" state_of_running "$yardstick" yardstick_listening || fail "the yardstick does not listen"
threads0=$(threads_of "$server")

echo "accept figures: $SERVER"
echo "$(nproc) cores, load average$(uptime | sed 's/.*load average//'), private network namespace, server on Qt offscreen"
echo "each client: connect to 127.0.0.1, send '11290 140;0', close; yardstick: lf_count_server, backlog 15"
for pass in $(seq "$PASSES"); do
  echo "pass $pass"
  "$BENCH" --rounds "$ROUNDS" --burst "$BURST" | sed 's/^/  server     /' || fail "accept_bench failed"
  "$BENCH" --port "$YARDSTICK_PORT" --rounds "$ROUNDS" --burst "$BURST" | sed 's/^/  yardstick  /' ||
    fail "accept_bench failed"
done

settled() { (($(threads_of "$server") == threads0)); }
if wait_until "the server's workers to end" state_of_running "$server" settled; then
  echo "server threads back to $threads0: every connection closed"
else
  echo "server threads: $(threads_of "$server") ($threads0 before) after $HANG_GUARD_SECONDS s"
fi
kill -TERM "$server"
wait "$server"
echo "server exit status $?"
