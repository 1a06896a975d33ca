#!/usr/bin/env bash
# The server's log of connection ends, as the real binary writes it on
# stderr (offscreen). Without a logging rule, stderr holds nothing about
# connections. With QT_LOGGING_RULES='tankduel.connections=true', the
# listener's line (a comma locale's decimal symbol), then one line for each
# kind of end: the client's close, its reset, a number text that does not
# read, an over-long line (from IPv6), and the server's own close. With
# .info=true and a locale that cannot be loaded, the fallback's line.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
only_own_qt_logging
unset LC_ALL LC_NUMERIC LANG
# True once the server holds no connection at all (each worker has handed
# its end on and closed its socket).
no_connections() {
  [[ -z $(ss -tnH state connected exclude time-wait '( sport = :1234 )') ]]
}
# Waits until the connection has ended: in the log when it is on ($1 the
# pattern of its line), always until the server holds none.
wait_ended() { # what [log pattern]
  wait_until "$1 to end" no_connections || fail "$1 did not end"
  if [[ -n ${2:-} ]]; then
    wait_until "the log of $1" has_line "$WORK/$RUN.err" "$2" "$SERVER_PID" ||
      fail "no log line for $1: $(cat "$WORK/$RUN.err")"
  fi
}

# One connection of each kind, one after another; with LOG=1 each waits for
# its line too. The server runs with a comma locale.
make_each_end() {
  local log=${LOG:-0}
  exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
  printf '10108 60;90\n11290 140;0\nAB\n' >&3
  exec 3>&-
  wait_ended "a client's close" "$( ((log)) && echo ': ended: client closed')"

  coproc RESETTER {
    python3 -c 'import socket, struct, sys
s = socket.create_connection(("127.0.0.1", 1234))
s.sendall(b"11290 140;0\n")
sys.stdin.readline()  # once the server has read the line
s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
s.close()'
  }
  wait_taken_in 1 || fail "the line before the reset was not read"
  echo >&"${RESETTER[1]}"
  wait "$RESETTER_PID"
  wait_ended "a client's reset" "$( ((log)) && echo ': ended: client reset')"

  # A full stop where the locale has a comma.
  exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
  printf '10108 60;90\n10108.5 60;90\n11290 140;0\n' >&3
  read_to_end 3 "$WORK/sent_back" || fail "a bad number did not close the connection"
  exec 3<&-
  wait_ended "a number text that does not read" "$( ((log)) && echo ': closed at line 2')"

  exec 3<>/dev/tcp/::1/1234 || fail "connect over IPv6"
  # In a subshell: a write after the server's close ends that, not the test.
  (printf '21290 140;0\n' && head -c 16385 /dev/zero | tr '\0' 7 && printf '\n') >&3 2>/dev/null
  read_to_end 3 "$WORK/sent_back" || fail "an over-long line did not close the connection"
  exec 3<&-
  wait_ended "an over-long line" "$( ((log)) && echo ': closed at line 2: over')"

  exec 4<>/dev/tcp/127.0.0.1/1234 || fail "connect"
  printf '20100 100;0\n' >&4
  wait_taken_in 1 || fail "the last client's line was not read"
  kill -TERM "$SERVER_PID"
  wait_exit "$SERVER_PID" || fail "SIGTERM did not end the server"
  ((EXIT_STATUS == 0)) || fail "exit status $EXIT_STATUS after SIGTERM"
  exec 4<&-
}

# --- off: no rule ------------------------------------------------------------
RUN=off
LC_ALL=de_DE.UTF-8 start_server off offscreen
LOG=0 make_each_end
if grep -E 'tankduel\.connections|127\.0\.0\.1|::1|listening|ended|closed|dropped|not logged' "$WORK/off.err"; then
  fail "without a rule the server wrote about connections"
fi
echo "log off: stderr holds nothing about connections ($(wc -c <"$WORK/off.err") bytes in all)"

# --- on ------------------------------------------------------------------------
RUN=on
LC_ALL=de_DE.UTF-8 QT_LOGGING_RULES='tankduel.connections=true' start_server on offscreen
LOG=1 make_each_end
got=$(sed -E 's/^(tankduel\.connections: (127\.0\.0\.1|\[::1\])):[0-9]+:/\1:PORT:/' "$WORK/on.err")
want="tankduel.connections: listening on 0.0.0.0:1234, [::]:1234; decimal symbol ',' (from de_DE.UTF-8)
tankduel.connections: 127.0.0.1:PORT: ended: client closed; 2 applied, 1 ignored, 1 hits
tankduel.connections: 127.0.0.1:PORT: ended: client reset; 1 applied, 0 ignored, 1 hits
tankduel.connections: 127.0.0.1:PORT: closed at line 2: x text '108.5' at column 6: cannot take '.'; 1 applied, 0 ignored, 0 hits
tankduel.connections: [::1]:PORT: closed at line 2: over 16384 bytes; 1 applied, 0 ignored, 0 hits
tankduel.connections: 127.0.0.1:PORT: ended: server closing; 1 applied, 0 ignored, 0 hits"
[[ $got == "$want" ]] || fail "the log read:"$'\n'"$got"$'\n'"not:"$'\n'"$want"

# --- the fallback: a locale that cannot be loaded, the info level alone -------
RUN=fallback
LANG=C.UTF-8 LC_NUMERIC=xx_XX.UTF-8 QT_LOGGING_RULES='tankduel.connections.info=true' start_server fallback offscreen
wait_until "the listener's line" has_line "$WORK/fallback.err" '^tankduel\.connections: listening' "$SERVER_PID" ||
  fail "no listener's line: $(cat "$WORK/fallback.err")"
kill -TERM "$SERVER_PID"
wait_exit "$SERVER_PID" || fail "SIGTERM did not end the server"
[[ $(cat "$WORK/fallback.err") == "tankduel.connections: listening on 0.0.0.0:1234, [::]:1234; decimal symbol '.' (fallback)" ]] ||
  fail "fallback: $(cat "$WORK/fallback.err")"
echo "connection log: ok"
