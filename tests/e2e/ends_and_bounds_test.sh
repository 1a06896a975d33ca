#!/usr/bin/env bash
# Both programs as a hostile user runs them, one table of cases each:
# - the server with its connection log on ends with status 0 on SIGTERM,
#   SIGINT, SIGHUP or its window's close whatever stderr is (a one-page pipe
#   nobody reads, filled before it starts; /dev/full; closed; a pipe whose
#   reader went away), serving game connections until then;
# - every mode of tankduel-feed ends on SIGINT and SIGTERM while blocked on
#   a quiet pipe, a FIFO or a socket, with the status of the README's table;
# - a failed write to standard output is one line on stderr and status 3;
#   a reader that went away ends the program quietly (SIGPIPE);
# - replay keeps its memory small whatever it reads (peak resident set);
# - the watch stream tells a watcher beyond the 64 places `full`, watch
#   --print says so and comes back once a place is free; every watcher's
#   socket is probed while idle, and 64 watchers whose packets are dropped
#   free their places.
# Every wait is for a state; the only clock is the hang guard.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
HELPER=$E2E_DIR/ends_and_bounds.py
only_own_qt_logging
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
unset TANKDUEL_WATCH_PORT
WATCH_PORT=1235
OTHER_PORT=1236

# Bad lines: each connection is served and closed by the server, and each end
# is a line for the log.
bad_connections() { # count
  for ((i = 0; i < $1; ++i)); do
    exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect $i"
    printf '10x 1;1\n' >&3
    read_to_end 3 /dev/null || fail "bad connection $i was not closed"
    exec 3<&-
  done
}

# --- the server: its end, whatever its stderr --------------------------------
# Starts the server with the log on and stderr as the row says; SERVER_PID.
start_logging_server() { # stderr window
  local stderr=$1 window=$2
  export QT_LOGGING_RULES='tankduel.connections=true'
  [[ $window == window ]] && unset QT_QPA_PLATFORM
  case $stderr in
  full-pipe)
    rm -f "$WORK/stderr.fifo" && mkfifo "$WORK/stderr.fifo"
    exec 5<>"$WORK/stderr.fifo" # a reader that never reads
    python3 "$HELPER" fill 5 || fail "cannot fill the pipe"
    "$SERVER" 2>"$WORK/stderr.fifo" &
    ;;
  dev-full) "$SERVER" 2>/dev/full & ;;
  closed) "$SERVER" 2>&- & ;;
  reader-gone)
    "$SERVER" 2> >(true) &
    ;;
  esac
  SERVER_PID=$!
  unset QT_LOGGING_RULES
  export QT_QPA_PLATFORM=offscreen
  wait_listening 4 "$SERVER_PID" || fail "$stderr: not listening"
  if [[ $window == window ]]; then
    wait_window 'Сервер' "$SERVER_PID" || fail "$stderr: no window"
  fi
}

server_rows=(
  # stderr      stop     (before: still running 20 s after the stop)
  "full-pipe    TERM"
  "full-pipe    INT"
  "full-pipe    HUP"
  "full-pipe    window"
  "dev-full     TERM"
  "closed       TERM"
  "reader-gone  INT"
)
for row in "${server_rows[@]}"; do
  read -r stderr stop <<<"$row"
  if [[ $stop == window && -z ${XVFB_PID:-} ]]; then
    start_xvfb
  fi
  start_logging_server "$stderr" "$([[ $stop == window ]] && echo window)"
  bad_connections 40
  exec 4<>/dev/tcp/127.0.0.1/1234 || fail "$row: a game connection"
  printf '11290 140;0\n' >&4
  wait_taken_in 1 || fail "$row: a game connection was not served"
  start=$EPOCHREALTIME
  if [[ $stop == window ]]; then
    close_match_window || fail "$row: no window to close"
  else
    kill -s "$stop" "$SERVER_PID"
  fi
  wait_exit "$SERVER_PID" || fail "$row: the server did not end"
  ((EXIT_STATUS == 0)) || fail "$row: exit status $EXIT_STATUS"
  exec 4<&- 5<&- 5>&-
  echo "server, stderr $stderr, $stop: exit 0 after $(seconds_since "$start") s"
done

# --- tankduel-feed: a stop while it waits ------------------------------------
TANKDUEL_WATCH_PORT=$WATCH_PORT QT_QPA_PLATFORM=offscreen "$SERVER" 2>"$WORK/server.err" &
SERVER_PID=$!
wait_listening 4 "$SERVER_PID" || fail "the server for the modes is not listening"
rm -f "$WORK/quiet.fifo" "$WORK/unopened.fifo"
mkfifo "$WORK/quiet.fifo" "$WORK/unopened.fifo"
exec 6<>"$WORK/quiet.fifo" # a writer that never writes
printf '108 60;90\n108 60;90\n' >"$WORK/two.txt"
python3 -c 'import socket, sys, time
s = socket.create_server(("127.0.0.1", int(sys.argv[1])))
c, _ = s.accept()  # and never read
time.sleep(3600)' "$OTHER_PORT" &
sink=$!
port_listens() { ss -ltnH | grep -q "127.0.0.1:$1 "; }
wait_until "a server that never reads" state_of_running "$sink" port_listens "$OTHER_PORT" || fail "no sink"

# The states a run waits for before the signal: its handlers in place and
# the process asleep (in an open, a read or a poll), and a connection up.
handles_stop_signals() { # pid
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  (((16#${caught:-0} & 0x4002) == 0x4002)) # SIGINT and SIGTERM
}
asleep() { [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) == S ]]; }
waiting() { handles_stop_signals "$1" && asleep "$1"; }
connected_to() { ss -tnH state established "( dport = :$1 )" | grep -q .; }
stop_rows=(
  # signal | status | connected to | stdin | arguments   (before: check ran until its writer closed, then 0)
  "TERM | 143 |      | QUIET | check"
  "INT  | 130 |      |       | check UNOPENED"
  "INT  | 130 | 1234 | QUIET | replay /dev/stdin --rate 0"
  "TERM | 143 | 1234 |       | replay TWO --rate 0.001"
  "INT  | 130 | 1236 |       | bench --clients 1 --lines 100000000 --port 1236"
  "TERM | 143 | 1234 |       | demo"
  "INT  | 130 | 1234 |       | idle --connections 3 --seconds 3600"
  "TERM | 0   | 1235 |       | watch --print --watch-port 1235"
  "INT  | 0   |      |       | listen --port 0"
)
trim() { sed -E 's/^ +//; s/ +$//' <<<"$1"; }
for row in "${stop_rows[@]}"; do
  IFS='|' read -r signal want port stdin arguments <<<"$row"
  signal=$(trim "$signal") want=$(trim "$want") port=$(trim "$port") stdin=$(trim "$stdin")
  arguments=$(trim "$arguments")
  arguments=${arguments//UNOPENED/$WORK/unopened.fifo}
  arguments=${arguments//TWO/$WORK/two.txt}
  [[ $stdin == QUIET ]] && stdin=$WORK/quiet.fifo || stdin=/dev/null
  read -r -a args <<<"$arguments"
  "$FEED" "${args[@]}" <"$stdin" >"$WORK/mode.out" 2>"$WORK/mode.err" &
  pid=$!
  if [[ -n $port ]]; then
    wait_until "$arguments to connect" state_of_running "$pid" connected_to "$port" ||
      fail "$arguments: not connected: $(cat "$WORK/mode.err")"
  fi
  # Nothing it waits for comes: input, the server's close, its next line's time.
  wait_until "$arguments to wait" state_of_running "$pid" waiting "$pid" ||
    fail "$arguments: not waiting: $(cat "$WORK/mode.err")"
  start=$EPOCHREALTIME
  kill -s "$signal" "$pid"
  wait_exit "$pid" || fail "SIG$signal did not end $arguments"
  ((EXIT_STATUS == want)) || fail "$arguments, SIG$signal: status $EXIT_STATUS, want $want: $(cat "$WORK/mode.err")"
  if ((want != 0)); then
    grep -qxF "tankduel-feed: ${args[0]}: interrupted" "$WORK/mode.err" ||
      fail "$arguments, SIG$signal: stderr: $(cat "$WORK/mode.err")"
  fi
  echo "$arguments, SIG$signal: status $EXIT_STATUS after $(seconds_since "$start") s"
done
kill "$sink"
exec 6<&- 6>&-

# --- tankduel-feed: a failed write to standard output ------------------------
for ((i = 0; i < 5000; ++i)); do echo '11290 140;0'; done >"$WORK/lines.txt"
write_rows=(
  # stdout | mode's words | error                   | arguments   (before: status 0 and no word, or running on)
  "full    | check        | No space left on device | check LINES"
  "closed  | check        | Bad file descriptor     | check LINES"
  "full    |              | No space left on device | --help"
  "full    | listen       | No space left on device | listen --port 0"
  "full    | replay       | No space left on device | replay LINES --rate 0"
  "full    | demo         | No space left on device | demo --seconds 0.2"
  "full    | watch        | No space left on device | watch --print --watch-port 1235"
)
for row in "${write_rows[@]}"; do
  IFS='|' read -r stdout mode error arguments <<<"$row"
  stdout=$(trim "$stdout") mode=$(trim "$mode") error=$(trim "$error") arguments=$(trim "$arguments")
  read -r -a args <<<"${arguments//LINES/$WORK/lines.txt}"
  line="tankduel-feed: ${mode:+$mode: }cannot write to standard output: $error"
  if [[ $stdout == full ]]; then
    timeout "$HANG_GUARD_SECONDS" "$FEED" "${args[@]}" >/dev/full 2>"$WORK/mode.err"
  else
    timeout "$HANG_GUARD_SECONDS" "$FEED" "${args[@]}" >&- 2>"$WORK/mode.err"
  fi
  status=$?
  ((status == 3)) || fail "$arguments >$stdout: status $status, want 3: $(cat "$WORK/mode.err")"
  grep -qxF "$line" "$WORK/mode.err" || fail "$arguments >$stdout: stderr: $(cat "$WORK/mode.err")"
  echo "$arguments >$stdout: status 3, '$line'"
done
"$FEED" check "$WORK/lines.txt" 2>"$WORK/mode.err" | head -n 3 >/dev/null
statuses=("${PIPESTATUS[@]}")
((statuses[0] == 128 + 13)) || fail "check | head -n 3: status ${statuses[0]}, want SIGPIPE's"
[[ ! -s $WORK/mode.err ]] || fail "check | head -n 3: stderr: $(cat "$WORK/mode.err")"
echo "check | head -n 3: ended by SIGPIPE, nothing on stderr"

# --- replay: memory ------------------------------------------------------------
# A first line, then a line of 1 GiB of NULs that takes no room on disk.
printf '108 60;90\n' >"$WORK/gigabyte.txt"
truncate -s $((1024 * 1024 * 1024)) "$WORK/gigabyte.txt"
# 200 MB of lines the server ignores, 16 KiB each.
python3 -c 'import sys
line = b"99" + b"x" * 16381 + b"\n"
with open(sys.argv[1], "wb") as f:
    for _ in range(200 * 1000 * 1000 // len(line)):
        f.write(line)' "$WORK/200mb.txt"
memory_rows=(
  # input        | status | on stderr   (before: bad_alloc at 2.1 GB; 2.1 GB; 400 MB)
  "/dev/zero     | 1      | tankduel-feed: replay: line 1 closes the connection: over 16384 bytes"
  "/dev/urandom  | 1      | closes the connection: "
  "GIGABYTE      | 1      | tankduel-feed: replay: line 2 closes the connection: over 16384 bytes"
  "200MB         | 0      | "
)
for row in "${memory_rows[@]}"; do
  IFS='|' read -r input want message <<<"$row"
  input=$(trim "$input") want=$(trim "$want") message=$(trim "$message")
  input=${input//GIGABYTE/$WORK/gigabyte.txt}
  input=${input//200MB/$WORK/200mb.txt}
  read -r status kib < <(timeout "$HANG_GUARD_SECONDS" python3 "$HELPER" peak "$WORK/mode.out" "$WORK/mode.err" \
    "$FEED" replay "$input" --rate 0)
  ((status == want)) || fail "replay $input: status $status, want $want: $(cat "$WORK/mode.err")"
  if [[ -n $message ]]; then
    grep -qF -- "$message" "$WORK/mode.err" || fail "replay $input: stderr: $(cat "$WORK/mode.err")"
  fi
  ((kib < 50 * 1024)) || fail "replay $input: peak resident set $kib KiB"
  echo "replay $input: status $status, peak resident set $((kib / 1024)) MiB"
done
rm -f "$WORK/gigabyte.txt" "$WORK/200mb.txt"

# --- replay: what the server did ----------------------------------------------
python3 "$HELPER" talker "$OTHER_PORT" &
talker=$!
wait_until "a server that talks" state_of_running "$talker" port_listens "$OTHER_PORT" || fail "no talker"
for rate in 60 0; do
  "$FEED" replay "$WORK/two.txt" --port "$OTHER_PORT" --rate "$rate" >/dev/null 2>"$WORK/mode.err"
  status=$?
  ((status == 1)) || fail "replay --rate $rate to a server that talks: status $status"
  grep -qxF 'tankduel-feed: replay: the server sent data, which it never should' "$WORK/mode.err" ||
    fail "replay --rate $rate to a server that talks: $(cat "$WORK/mode.err")"
  echo "replay --rate $rate to a server that talks: the server sent data (before, at 60: 'lines written before the server closed')"
done
kill "$talker"

# --- the watch stream: every place taken, dead watchers ----------------------
stream_sockets() { ss -tnoH state established "( sport = :$WATCH_PORT )"; }
stream_count() { [[ $(stream_sockets | wc -l) -eq $1 ]]; }
last_line_is() { [[ $(tail -n 1 "$1") == "$2" ]] && return 0; still_running "$3" || return 2; return 1; }
coproc WATCHERS { python3 "$HELPER" watchers "$WATCH_PORT" 64; }
read -r -t "$HANG_GUARD_SECONDS" ready <&"${WATCHERS[0]}"
[[ $ready == ready ]] || fail "64 watchers did not get their snapshots"
exec 7<>"/dev/tcp/127.0.0.1/$WATCH_PORT" || fail "a 65th watcher"
read_to_end 7 "$WORK/65th" || fail "the 65th watcher was not closed"
exec 7<&-
printf 'full\n' | cmp -s - "$WORK/65th" || fail "the 65th watcher got: $(od -c "$WORK/65th" | head -n 3)"
echo "a 65th watcher: exactly 'full', then the close (before: only the close)"

"$FEED" watch --print --watch-port "$WATCH_PORT" >"$WORK/print.out" 2>"$WORK/print.err" &
printer=$!
full_line="tankduel-feed: watch: not connected to localhost:$WATCH_PORT: all 64 watch places are taken; trying again every second"
wait_until "watch --print to say every place is taken" has_exact_line "$WORK/print.err" "$full_line" "$printer" ||
  fail "watch --print: $(cat "$WORK/print.err")"
echo "watch --print: '$full_line'"

# Every watcher's socket is probed while the match is idle.
probed=$(stream_sockets | grep -c 'timer:(keepalive')
((probed >= 64)) || fail "$probed watchers' sockets probed: $(stream_sockets | head -n 2)"

# 64 watchers vanish without a word: their host drops every packet (the
# loopback down) while their sockets go. The server hears nothing; only its
# probes can find them. (Before: the places were held for as long as the
# match stayed idle.)
ip link set lo down || fail "cannot take the loopback down"
echo abort >&"${WATCHERS[1]}"
read -r -t "$HANG_GUARD_SECONDS" aborted <&"${WATCHERS[0]}"
[[ $aborted == aborted ]] || fail "the watchers did not go"
start=$EPOCHREALTIME
# Their places free within about 30 s: a guard ten times that.
HANG_GUARD_SECONDS=300 wait_until "the dead watchers' places to free" stream_count 0 ||
  fail "dead watchers still hold places: $(stream_sockets | wc -l)"
freed=$(seconds_since "$start")
ip link set lo up
echo >&"${WATCHERS[1]}"
# watch --print, trying every second, gets a place and its snapshot.
wait_until "watch --print to be served" last_line_is "$WORK/print.err" \
  "tankduel-feed: watch: connected to localhost:$WATCH_PORT" "$printer" || fail "watch --print: $(cat "$WORK/print.err")"
wait_until "the snapshot" has_line "$WORK/print.out" '^s ' "$printer" || fail "no snapshot: $(cat "$WORK/print.out")"
echo "64 dead watchers: their places free $freed s after their packets stopped; watch --print served then"
kill -INT "$printer"
wait_exit "$printer" || fail "watch --print did not end"
((EXIT_STATUS == 0)) || fail "watch --print: status $EXIT_STATUS after SIGINT"

kill -TERM "$SERVER_PID"
wait_exit "$SERVER_PID" || fail "the server did not end"
((EXIT_STATUS == 0)) || fail "the server: status $EXIT_STATUS"
echo "ends and bounds: ok"
