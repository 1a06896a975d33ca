#!/usr/bin/env bash
# The watch stream of the real server, on Qt's offscreen platform. Without
# TANKDUEL_WATCH_PORT nothing but the game port listens and stderr says
# nothing of it; a value that names no port and a taken port are one line
# each on stderr, and the game goes on. With it, `tankduel-feed watch
# --print`, started before the server, connects once it is there and writes
# the snapshot and each change's block exactly; the spectator window and a
# raw IPv6 watcher follow too; the game port still sends nothing; a restart
# with watchers connected binds the stream again at once, and they come
# back to a new snapshot. A stream that is not one is dropped with its
# reason. SIGTERM and SIGINT end watch with status 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
WATCH_PORT=1235
unset TANKDUEL_WATCH_PORT

listeners() { ss -ltnH | awk '{ print $4 }' | sort | tr '\n' ' '; }
stop_server() { # name
  kill -TERM "$SERVER_PID"
  wait_exit "$SERVER_PID" || fail "$1: SIGTERM did not end the server"
  ((EXIT_STATUS == 0)) || fail "$1: exit status $EXIT_STATUS"
}
watch_lines() { grep -c 'watch' "$1"; }
stream_listens() { ss -ltnH | grep -q "0\.0\.0\.0:$WATCH_PORT " && ss -ltnH | grep -q "\[::\]:$WATCH_PORT "; }

# --- off -------------------------------------------------------------------
start_server plain offscreen
[[ $(listeners) == "0.0.0.0:1234 [::]:1234 " ]] || fail "without the variable, listening: $(listeners)"
stop_server plain
[[ $(watch_lines "$WORK/plain.err") == 0 ]] || fail "without the variable, stderr: $(cat "$WORK/plain.err")"

export TANKDUEL_WATCH_PORT=0x4d3
start_server bad offscreen
[[ $(listeners) == "0.0.0.0:1234 [::]:1234 " ]] || fail "with a bad value, listening: $(listeners)"
stop_server bad
grep -qxF "tankduel-server: watch stream off: TANKDUEL_WATCH_PORT='0x4d3' is not a port (1 to 65535)" "$WORK/bad.err" ||
  fail "bad value: $(cat "$WORK/bad.err")"
[[ $(watch_lines "$WORK/bad.err") == 1 ]] || fail "bad value, more than one line: $(cat "$WORK/bad.err")"

# --- a taken port: the server runs on without the stream --------------------
"$FEED" listen --port "$WATCH_PORT" >"$WORK/occupant.out" 2>&1 &
occupant=$!
wait_until "the occupant to listen" state_of_running "$occupant" stream_listens || fail "no occupant"
export TANKDUEL_WATCH_PORT=$WATCH_PORT
start_server taken offscreen
wait_until "the line about the taken port" has_exact_line "$WORK/taken.err" \
  "tankduel-server: watch stream off: port $WATCH_PORT: Address already in use" "$SERVER_PID" ||
  fail "taken port: $(cat "$WORK/taken.err")"
exec 3<>/dev/tcp/127.0.0.1/1234 || fail "the game port after a taken watch port"
printf '11290 140;0\n' >&3
wait_taken_in 1 || fail "the server does not read its game port"
exec 3<&-
stop_server taken
kill -TERM "$occupant"
wait_exit "$occupant"

# --- the stream --------------------------------------------------------------
# Started first: it tries again every second until the server is there.
"$FEED" watch --print --watch-port "$WATCH_PORT" >"$WORK/print.out" 2>"$WORK/print.err" &
print=$!
wait_until "watch --print to try" has_exact_line "$WORK/print.err" \
  "tankduel-feed: watch: cannot connect to localhost:$WATCH_PORT: Connection refused; trying again every second" \
  "$print" || fail "print: $(cat "$WORK/print.err")"

start_server stream offscreen
wait_until "the stream on IPv4 and IPv6" state_of_running "$SERVER_PID" stream_listens ||
  fail "the stream does not listen: $(listeners)"
printf '108 128;0\n20280 128;0\ns 0 0\n\n' >"$WORK/want"
printed() { cmp -s "$WORK/want" "$WORK/print.out" && return 0; still_running "$print" || return 2; return 1; }
wait_until "the snapshot" printed || fail "print wrote: $(od -c "$WORK/print.out")"

env -u DISPLAY "$FEED" watch --watch-port "$WATCH_PORT" 2>"$WORK/window.err" &
window=$!
wait_until "the spectator window to connect" has_exact_line "$WORK/window.err" \
  "tankduel-feed: Watch stream: Connected to localhost:$WATCH_PORT" "$window" ||
  fail "window: $(cat "$WORK/window.err")"
exec 5<>"/dev/tcp/::1/$WATCH_PORT" || fail "an IPv6 watcher"

exec 3<>/dev/tcp/127.0.0.1/1234 || fail "the game port"
printf '11290 140;0\n' >&3
printf '11290 140;0\ns 1 0\n\n' >>"$WORK/want"
wait_until "the hit's block" printed || fail "print wrote: $(od -c "$WORK/print.out")"
printf '101e39 -0;-45.5\n' >&3
printf '10inf -0;-45.5\n\n' >>"$WORK/want"
wait_until "the tank's block" printed || fail "print wrote: $(od -c "$WORK/print.out")"

# A restart with every watcher connected.
stop_server stream
read_to_end 3 "$WORK/game.received" || fail "the game connection was not closed"
[[ ! -s $WORK/game.received ]] || fail "the game port sent something"
read_to_end 5 "$WORK/raw.received" || fail "the IPv6 watcher was not closed"
[[ $(head -c 4 "$WORK/raw.received") == "108 " ]] || fail "the IPv6 watcher got: $(od -c "$WORK/raw.received")"
exec 3<&- 5<&-
start_server restarted offscreen
wait_until "the stream again" state_of_running "$SERVER_PID" stream_listens ||
  fail "the restart did not bind the stream: $(cat "$WORK/restarted.err")"
[[ $(watch_lines "$WORK/restarted.err") == 0 ]] || fail "restart: $(cat "$WORK/restarted.err")"
printf '108 128;0\n20280 128;0\ns 0 0\n\n' >>"$WORK/want"
wait_until "the new server's snapshot" printed || fail "print wrote: $(od -c "$WORK/print.out")"
grep -qxF "tankduel-feed: watch: not connected to localhost:$WATCH_PORT: closed by the server; trying again every second" \
  "$WORK/print.err" || fail "print: $(cat "$WORK/print.err")"
back() { [[ $(grep -c "Watch stream: Connected to" "$WORK/window.err") -ge 2 ]] && return 0; still_running "$window" || return 2; return 1; }
wait_until "the spectator window to come back" back || fail "window: $(cat "$WORK/window.err")"

kill -TERM "$print"
wait_exit "$print" || fail "SIGTERM did not end watch --print"
((EXIT_STATUS == 0)) || fail "watch --print: exit status $EXIT_STATUS after SIGTERM"
kill -INT "$window"
wait_exit "$window" || fail "SIGINT did not end watch"
((EXIT_STATUS == 0)) || fail "watch: exit status $EXIT_STATUS after SIGINT"
stop_server restarted

# --- not a watch stream ------------------------------------------------------
python3 - "$WATCH_PORT" <<'PY' 2>"$WORK/other.err" &
import socket, sys
server = socket.create_server(("127.0.0.1", int(sys.argv[1])))
while True:
    connection, _ = server.accept()
    connection.sendall(b"HTTP/1.1 200 OK\r\n")
    connection.close()
PY
other=$!
"$FEED" watch --print --host 127.0.0.1 --watch-port "$WATCH_PORT" >"$WORK/other.out" 2>"$WORK/other.print.err" &
print=$!
wait_until "the reason" has_exact_line "$WORK/other.print.err" \
  "tankduel-feed: watch: not connected to 127.0.0.1:$WATCH_PORT: malformed stream, line 1: 'HTTP/1.1 200 OK\\r': not 10, 11, 20, 21 or s; trying again every second" \
  "$print" || fail "print: $(cat "$WORK/other.print.err")"
[[ ! -s $WORK/other.out ]] || fail "print wrote what was not a block: $(od -c "$WORK/other.out")"
kill -INT "$print"
wait_exit "$print" || fail "SIGINT did not end watch --print"
((EXIT_STATUS == 0)) || fail "watch --print: exit status $EXIT_STATUS after SIGINT"
kill "$other"
echo "watch stream: ok"
