#!/usr/bin/env bash
# tankduel-feed listen and check as a client writer runs them. listen on a
# free port: its first line names the port, every line sent from bash's
# /dev/tcp gets its verdict and the connection's end its line, nothing comes
# back, and it closes the connection at the line where the server would.
# check on standard input gives the same verdicts. SIGINT and SIGTERM end
# listen with status 0; a port in use is one line on stderr and status 1.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
export LC_ALL=C

lines=$'10108 60;90\n11290 140;0\nAB\n10+1,5 2;0\n11290 140;0\n'
verdicts=$'1: red tank to (108, 60), angle 90
2: red shell to (290, 140), angle 0: hit, red 1
3: ignored: starts \'AB\', not 10, 11, 20 or 21
4: closes the connection: x text \'+1,5\' at column 5: cannot take \',\''

# --- check on standard input ---------------------------------------------
printf '%s' "$lines" | "$FEED" check >"$WORK/check.out" 2>"$WORK/check.err"
status=$?
((status == 1)) || fail "check gave status $status, not 1: $(cat "$WORK/check.err")"
[[ $(cat "$WORK/check.out") == "decimal symbol '.' (from C)"$'\n'"$verdicts" ]] || fail "check said: $(cat "$WORK/check.out")"

# --- listen ----------------------------------------------------------------
start_listen() { # name [port]
  "$FEED" listen --port "${2:-0}" >"$WORK/$1.out" 2>"$WORK/$1.err" &
  LISTEN=$!
  wait_until "$1's first line" has_line "$WORK/$1.out" '^listening on' "$LISTEN" ||
    fail "$1 did not start: $(cat "$WORK/$1.err")"
  PORT=$(sed -n '1s/^listening on 0\.0\.0\.0:\([0-9]*\).*/\1/p' "$WORK/$1.out")
}

start_listen listen
first=$(head -n 1 "$WORK/listen.out")
[[ $first == "listening on 0.0.0.0:$PORT, [::]:$PORT; decimal symbol '.' (from C)" ]] || fail "first line: $first"

exec 3<>"/dev/tcp/127.0.0.1/$PORT" || fail "connect to listen"
printf '%s' "$lines" >&3
read_to_end 3 "$WORK/sent_back" || fail "listen did not close the connection"
exec 3<&-
[[ ! -s $WORK/sent_back ]] || fail "listen sent bytes back"
wait_until "the connection's end line" has_line "$WORK/listen.out" ': closed at line 4' "$LISTEN" ||
  fail "no end line: $(cat "$WORK/listen.out")"
got=$(sed -n '2,$p' "$WORK/listen.out" | sed 's/^127\.0\.0\.1:[0-9]*//')
want=$(sed 's/^/ /' <<<"$verdicts")$'\n'": closed at line 4: x text '+1,5' at column 5: cannot take ','; 2 applied, 1 ignored, 1 hits"
[[ $got == "$want" ]] || fail "listen said:"$'\n'"$got"$'\n'"not:"$'\n'"$want"

# IPv6, on the same scene: the red counter goes on.
exec 3<>"/dev/tcp/::1/$PORT" || fail "connect to listen over IPv6"
printf '11290 140;0\n' >&3
exec 3>&-
wait_until "the IPv6 connection's end" has_line "$WORK/listen.out" '^\[::1\]:[0-9]*: ended: client closed' "$LISTEN" ||
  fail "no IPv6 end line: $(cat "$WORK/listen.out")"
grep -q '^\[::1\]:[0-9]* 1: red shell to (290, 140), angle 0: hit, red 2$' "$WORK/listen.out" ||
  fail "IPv6 line: $(cat "$WORK/listen.out")"

# A second listen on the same port: one line, status 1.
"$FEED" listen --port "$PORT" >"$WORK/second.out" 2>"$WORK/second.err"
status=$?
((status == 1)) || fail "a second listen on port $PORT gave status $status"
[[ $(cat "$WORK/second.err") == "tankduel-feed: listen: port $PORT: Could not bind socket. Address and port are already in use." ]] ||
  fail "second listen said: $(cat "$WORK/second.err")"

kill -TERM "$LISTEN"
wait_exit "$LISTEN" || fail "listen did not end on SIGTERM"
((EXIT_STATUS == 0)) || fail "listen ended with status $EXIT_STATUS on SIGTERM"
[[ ! -s $WORK/listen.err ]] || fail "listen wrote to stderr: $(cat "$WORK/listen.err")"

start_listen interrupted 1234
kill -INT "$LISTEN"
wait_exit "$LISTEN" || fail "listen did not end on SIGINT"
((EXIT_STATUS == 0)) || fail "listen ended with status $EXIT_STATUS on SIGINT"
echo "listen and check: ok"
