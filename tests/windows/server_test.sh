#!/usr/bin/env bash
# tankduel-server.exe under wine64 on Xvfb, fed by the Linux tankduel-feed:
# it listens on IPv4 and IPv6, takes lines over both, a bad number closes
# only its own connection (the connection log says which), a hit scores as
# the watch stream shows, its window has its title, a second copy on the
# taken port shows the "Application Error" box and ends with status 1, and
# Ctrl+C ends it with status 0.
# Usage: server_test.sh SERVER.exe LINUX_BUILD_FOLDER
set -uo pipefail
HANG_GUARD_SECONDS=${HANG_GUARD_SECONDS:-180} # a wine start takes longer; still only a guard
source "$(dirname "$0")/../e2e/lib.sh"
begin_test "$@"
source "$E2E_DIR/../windows/wine_lib.sh"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no Linux tankduel-feed at $FEED"
WATCH_PORT=1235

watch_listens() { ss -ltnH | grep -q "0\.0\.0\.0:$WATCH_PORT " && ss -ltnH | grep -q "\[::\]:$WATCH_PORT "; }
QT_LOGGING_RULES='tankduel.connections.info=true' QT_FORCE_STDERR_LOGGING=1 TANKDUEL_WATCH_PORT=$WATCH_PORT \
  "$WINE_RUN" "$SERVER" 2>"$WORK/server.err" &
server=$!
wait_listening 4 "$server" || fail "not listening on IPv4: $(cat "$WORK/server.err")"
wait_listening 6 "$server" || fail "not listening on IPv6: $(ss -ltn)"
wait_until "the watch stream" state_of_running "$server" watch_listens || fail "no watch stream: $(ss -ltn)"
wait_window 'Сервер' || fail "no window titled Сервер"
echo "listening on IPv4 and IPv6 with its window"

"$FEED" watch --print --watch-port "$WATCH_PORT" >"$WORK/watch.out" 2>"$WORK/watch.err" &
watcher=$!
printf '108 128;0\n20280 128;0\ns 0 0\n\n' >"$WORK/want"
printed() { cmp -s "$WORK/want" "$WORK/watch.out" && return 0; still_running "$watcher" || return 2; return 1; }
wait_until "the snapshot" printed || fail "watch wrote: $(od -c "$WORK/watch.out")"

# Lines over IPv4 and IPv6: a held connection on each.
exec 3<>/dev/tcp/127.0.0.1/1234 || fail "no IPv4 connection"
exec 4<>/dev/tcp/::1/1234 || fail "no IPv6 connection"
printf '11290 140;0\n' >&3
printf '11290 140;0\ns 1 0\n\n' >>"$WORK/want"
wait_until "the IPv4 hit's block" printed || fail "watch wrote: $(od -c "$WORK/watch.out")"
printf '101e39 -0;-45.5\n' >&4
printf '10inf -0;-45.5\n\n' >>"$WORK/want"
wait_until "the IPv6 tank's block" printed || fail "watch wrote: $(od -c "$WORK/watch.out")"
echo "lines over IPv4 and IPv6; a hit scores"

# A bad number closes its own connection only.
exec 5<>/dev/tcp/127.0.0.1/1234 || fail "no third connection"
printf '10x 1;1\n' >&5
read_to_end 5 "$WORK/bad.received" || fail "the bad line did not close its connection"
wait_until "the bad line's log line" has_line "$WORK/server.err" ': closed at line 1: ' "$server" ||
  fail "no log line: $(cat "$WORK/server.err")"
printf '10200 140;0\n' >&3
printf '10200 140;0\n\n' >>"$WORK/want"
wait_until "the IPv4 connection after the bad one" printed || fail "watch wrote: $(od -c "$WORK/watch.out")"
echo "a bad number closed only its connection"

# A second copy: the port is taken.
"$WINE_RUN" "$SERVER" 2>"$WORK/second.err" &
second=$!
# Wine's windows carry the pid of wine's process, not of this script's child.
wait_window 'Application Error' || fail "no error box: $(cat "$WORK/second.err")"
# Windows' stderr ends its lines with CR LF.
tr -d '\r' <"$WORK/second.err" | grep -qx 'Could not bind socket. Address and port are already in use.' ||
  fail "the report was not on stderr: $(cat "$WORK/second.err")"
# Ctrl+C dismisses the box as its OK button does.
interrupt "$SERVER" || fail "no Windows process to interrupt"
wait_exit "$second" || fail "Ctrl+C with the error box open did not end the second copy"
((EXIT_STATUS == 1)) || fail "second copy: exit status $EXIT_STATUS, want 1"
still_running "$server" || fail "the first copy ended"
echo "a taken port: the Application Error box, exit status 1"

# Ctrl+C: a graceful end, every connection closed.
interrupt "$SERVER" || fail "no Windows process to interrupt"
wait_exit "$server" || fail "Ctrl+C did not end the server"
((EXIT_STATUS == 0)) || fail "exit status $EXIT_STATUS after Ctrl+C, want 0: $(cat "$WORK/server.err")"
read_to_end 3 "$WORK/v4.received" || fail "the IPv4 connection was not closed"
read_to_end 4 "$WORK/v6.received" || fail "the IPv6 connection was not closed"
[[ ! -s $WORK/v4.received && ! -s $WORK/v6.received ]] || fail "the game port sent something"
exec 3<&- 4<&- 5<&-
grep -q ': ended: server closing' "$WORK/server.err" || fail "no log of the closing: $(cat "$WORK/server.err")"
kill -INT "$watcher"
wait_exit "$watcher"
echo "server under wine: ok"
