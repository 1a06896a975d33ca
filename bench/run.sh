#!/usr/bin/env bash
# End-to-end figures for the real server, printed, never judged.
#
#   bench/run.sh [BUILD_DIR]        (default: build)
#   ROUNDS=3 LINES=30000000 IDLE=10000 CLOSE_WITH=sigterm|x11 bench/run.sh
#   SERVER_CPU=0 CLIENT_CPU=1 bench/run.sh    (the default pinning; PIN=0 for none)
#   PIN_TWO=1 bench/run.sh          (two clients pinned as one is; by default not)
#   WATCHERS=8 bench/run.sh         (the watch stream on, with 8 watchers connected)
#   YARDSTICK_DIR=../shared/yardstick bench/run.sh   (the hand-tuned reader too)
#
# Inside a private network namespace it starts tankduel-server on Qt's
# offscreen platform and, beside it, bench/lf_count_server: a server that only
# counts LF bytes per connection (the loopback limit of this machine). With
# YARDSTICK_DIR naming a folder that holds tight_peer.cpp, a hand-tuned
# parse-and-apply reader built from it (with g++ and fast_float) runs as a
# third server; the project keeps no copy of it, and without the variable it
# is left out with a note. All take the same tankduel-feed bench runs,
# alternated, with 1 and then 2 clients streaming red shell lines that hit;
# it prints the median lines per second of each and the server's ratio to the
# others. With one client every server runs on one core and the client on the
# other, so the client never takes the server's core and the servers are
# measured alike; two clients run unpinned (PIN_TWO=1 pins them too). Then it
# holds IDLE connections open on a fresh server and prints its resident
# memory and thread count, and how long closing the window takes with them
# open: by SIGTERM (CLOSE_WITH=sigterm), or under Xvfb with the window's close
# request (CLOSE_WITH=x11); IDLE=0 leaves that part out.
#
# WATCHERS=N (0 included) runs the throughput part with the watch stream on
# (TANKDUEL_WATCH_PORT=1235) and N `tankduel-feed watch --print` watchers on
# the clients' core; without WATCHERS the stream is off, as by default.
# Needs root for the namespace (unshare -n).
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$HERE/../build}" && pwd) || exit 2
enter_private_network "$BUILD"

SERVER=$BUILD/tankduel-server
FEED=$BUILD/tankduel-feed
YARDSTICK=$BUILD/bench/lf_count_server
for f in "$SERVER" "$FEED" "$YARDSTICK"; do
  [[ -x $f ]] || fail "$f is missing; build it: cmake --build $BUILD -j2 --target tankduel-server tankduel-feed lf_count_server"
done
ROUNDS=${ROUNDS:-3}
LINES=${LINES:-30000000}
IDLE=${IDLE:-10000}
CLOSE_WITH=${CLOSE_WITH:-sigterm}
WATCHERS=${WATCHERS:-}
WATCH_PORT=1235
PIN=${PIN:-1}
PIN_TWO=${PIN_TWO:-0}
SERVER_CPU=${SERVER_CPU:-0}
CLIENT_CPU=${CLIENT_CPU:-1}
# Command prefixes that put a program on the servers' or the clients' core; a
# prefix that execs, so $! is still the program's own pid.
on_server_cpu=() on_client_cpu=()
((PIN)) && on_server_cpu=(taskset -c "$SERVER_CPU") on_client_cpu=(taskset -c "$CLIENT_CPU")
YARDSTICK_PORT=4321
READER_PORT=4322
ulimit -n "$(ulimit -Hn)"
log=$(mktemp -d)
children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$log"
}
trap cleanup EXIT

wait_port() { # port
  for _ in $(seq 100); do
    [[ -n $(ss -ltnH "sport = :$1") ]] && return 0
    sleep 0.1
  done
  return 1
}

# The value after "name" in a feed's figures.
figure() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# "(lowest-highest)" in millions.
spread() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "(%.1f-%.1fM)", lo / 1e6, hi / 1e6 }'; }

status_text() {
  if (($1 > 128)); then echo "$1 (ended by signal $(kill -l $(($1 - 128))), not a clean close)"; else echo "$1"; fi
}

proc_field() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

# --- throughput ------------------------------------------------------------
if [[ -n $WATCHERS ]]; then
  TANKDUEL_WATCH_PORT=$WATCH_PORT QT_QPA_PLATFORM=offscreen "${on_server_cpu[@]}" "$SERVER" 2>"$log/server.err" &
else
  QT_QPA_PLATFORM=offscreen "${on_server_cpu[@]}" "$SERVER" 2>"$log/server.err" &
fi
server=$!; children+=("$server")
"${on_server_cpu[@]}" "$YARDSTICK" "$YARDSTICK_PORT" >"$log/yardstick.out" 2>&1 &
yardstick=$!; children+=("$yardstick")
# The hand-tuned reader, built from the yardstick folder when one is named.
reader="" reader_note=""
if [[ -z ${YARDSTICK_DIR:-} ]]; then
  reader_note="hand-tuned reader: left out (YARDSTICK_DIR names no folder with tight_peer.cpp)"
elif ! g++ -O2 -std=c++17 -pthread -o "$log/tight_peer" "$YARDSTICK_DIR/tight_peer.cpp" 2>"$log/reader-build.err"; then
  reader_note="hand-tuned reader: left out, it does not build: $(head -c 300 "$log/reader-build.err")"
else
  "${on_server_cpu[@]}" "$log/tight_peer" "$READER_PORT" >"$log/reader.out" 2>&1 &
  reader=$!; children+=("$reader")
  wait_port "$READER_PORT" || fail "the hand-tuned reader does not listen: $(cat "$log/reader.out")"
fi
wait_listening || fail "the server does not listen: $(cat "$log/server.err")"
wait_port "$YARDSTICK_PORT" || fail "the yardstick does not listen"
servers=("$server" "$yardstick")
[[ -n $reader ]] && servers+=("$reader")
watching="off" watchers=()
if [[ -n $WATCHERS ]]; then
  wait_port "$WATCH_PORT" || fail "the watch stream does not listen: $(cat "$log/server.err")"
  for i in $(seq "$WATCHERS"); do
    "${on_client_cpu[@]}" "$FEED" watch --print --host 127.0.0.1 --watch-port "$WATCH_PORT" \
      >"$log/watcher$i.out" 2>"$log/watcher$i.err" &
    children+=($!) watchers+=($!)
  done
  # Every watcher has its snapshot.
  for _ in $(seq 300); do
    got=0
    for i in $(seq "$WATCHERS"); do [[ -s $log/watcher$i.out ]] && got=$((got + 1)); done
    ((got == WATCHERS)) && break
    sleep 0.1
  done
  ((got == WATCHERS)) || fail "only $got of $WATCHERS watchers got the snapshot"
  watching="on (port $WATCH_PORT), $WATCHERS watchers connected"
fi

pinning="not pinned"
((PIN)) && pinning="with 1 client the servers on CPU $SERVER_CPU, the client on CPU $CLIENT_CPU; 2 clients not pinned"
((PIN && PIN_TWO)) && pinning="servers on CPU $SERVER_CPU, clients on CPU $CLIENT_CPU"
echo "tankduel end-to-end, $(nproc) cores ($pinning), private network namespace, server on Qt offscreen"
echo "line: 11290 140;0 (a red shell inside the blue tank: every line scores)"
echo "watch stream: $watching"
[[ -n $reader_note ]] && echo "$reader_note"
echo "$LINES lines per run, split over the clients; median (and range) of $ROUNDS alternated runs"
printf '%-8s %26s %26s %26s %8s %8s\n' clients "LF counting lines/s" "hand-tuned lines/s" "server lines/s" "/LF" "/tuned"

# Puts every thread of the servers on these CPUs (the threads they start later follow).
place_servers() { # cpu list
  for pid in "${servers[@]}"; do taskset -a -p -c "$1" "$pid" >/dev/null || fail "cannot place $pid on CPUs $1"; done
}

# One run of the feed's bench against a port: its lines per second to FILE.
run_bench() { # port clients lines file what
  "${load[@]}" "$FEED" bench --host 127.0.0.1 --port "$1" --clients "$2" --lines "$3" \
    >"$log/run" 2>&1 || fail "$5 run: $(cat "$log/run")"
  figure lines_per_second "$log/run" >>"$4"
}

sent_to_yardstick=0
for clients in 1 2; do
  per_client=$((LINES / clients))
  load=("${on_client_cpu[@]}")
  if ((PIN && clients > 1 && !PIN_TWO)); then
    load=()
    place_servers "0-$(($(nproc) - 1))"
  fi
  : >"$log/y$clients"; : >"$log/r$clients"; : >"$log/s$clients"
  for _ in $(seq "$ROUNDS"); do
    run_bench "$YARDSTICK_PORT" "$clients" "$per_client" "$log/y$clients" yardstick
    sent_to_yardstick=$((sent_to_yardstick + per_client * clients))
    [[ -n $reader ]] && run_bench "$READER_PORT" "$clients" "$per_client" "$log/r$clients" "hand-tuned reader"
    run_bench 1234 "$clients" "$per_client" "$log/s$clients" server
  done
  y=$(median <"$log/y$clients"); s=$(median <"$log/s$clients")
  r_figure=$(printf '%26s' -) r_ratio=$(printf '%8s' -)
  if [[ -n $reader ]]; then
    r=$(median <"$log/r$clients")
    r_figure=$(printf '%12.0f %13s' "$r" "$(spread <"$log/r$clients")")
    r_ratio=$(awk -v s="$s" -v r="$r" 'BEGIN { printf "%8.3f", s / r }')
  fi
  printf '%-8s %12.0f %13s %s %12.0f %13s %8.3f %s\n' "$clients" "$y" "$(spread <"$log/y$clients")" "$r_figure" \
    "$s" "$(spread <"$log/s$clients")" "$(awk -v s="$s" -v y="$y" 'BEGIN { print s / y }')" "$r_ratio"
done
kill -TERM "$yardstick"; wait "$yardstick"
counted=$(figure lines "$log/yardstick.out")
[[ $counted == "$sent_to_yardstick" ]] || echo "warning: the yardstick counted $counted lines of $sent_to_yardstick"
[[ -n $reader ]] && { kill -TERM "$reader"; wait "$reader" 2>/dev/null; }
kill -TERM "$server"; wait "$server" 2>/dev/null
for pid in "${watchers[@]}"; do kill -TERM "$pid"; wait "$pid"; done
if [[ -n $WATCHERS ]] && ((WATCHERS > 0)); then
  # What one watcher was sent meanwhile: a block a tick at most.
  echo "watcher 1 received $(grep -c '^$' "$log/watcher1.out") blocks, $(wc -c <"$log/watcher1.out") bytes"
fi

# --- idle connections ------------------------------------------------------
((IDLE > 0)) || exit 0
if [[ $CLOSE_WITH == x11 ]]; then
  start_xvfb
  "$SERVER" -platform xcb 2>"$log/idle-server.err" &
else
  QT_QPA_PLATFORM=offscreen "$SERVER" 2>"$log/idle-server.err" &
fi
server=$!; children+=("$server")
wait_listening || fail "the idle server does not listen: $(cat "$log/idle-server.err")"
[[ $CLOSE_WITH == x11 ]] && { wait_window 'Сервер' || fail "no window under Xvfb"; }
rss0=$(proc_field "$server" VmRSS); threads0=$(proc_field "$server" Threads)

"$FEED" idle --host 127.0.0.1 --connections "$IDLE" --seconds 300 >"$log/idle.out" 2>&1 &
idle=$!; children+=("$idle")
for _ in $(seq 600); do
  grep -q '^open ' "$log/idle.out" && break
  kill -0 "$idle" 2>/dev/null || fail "idle client: $(cat "$log/idle.out")"
  sleep 0.1
done
grep -q "^open $IDLE " "$log/idle.out" || fail "idle client did not open $IDLE connections: $(cat "$log/idle.out")"
# Every connection accepted and given its worker.
for _ in $(seq 300); do
  (($(proc_field "$server" Threads) >= threads0 + IDLE)) && break
  sleep 0.1
done
sleep 1
rss=$(proc_field "$server" VmRSS); threads=$(proc_field "$server" Threads)
echo
echo "$IDLE idle connections ($(sed -n 's/^open [0-9]* connections after \(.*\)$/opened in \1/p' "$log/idle.out"))"
printf '  resident memory  %6d MB  (%d MB before they connected)\n' $((rss / 1024)) $((rss0 / 1024))
printf '  threads          %6d     (%d before)\n' "$threads" "$threads0"

start=$EPOCHREALTIME
if [[ $CLOSE_WITH == x11 ]]; then
  close_match_window || fail "could not close the window"
else
  kill -TERM "$server"
fi
ended=0
for _ in $(seq 3000); do # at most 30 s
  kill -0 "$server" 2>/dev/null || { ended=1; break; }
  sleep 0.01
done
stop=$EPOCHREALTIME
if ((ended)); then
  wait "$server"; status=$?
  printf '  close (%s) with them open: %.2f s, exit status %s\n' "$CLOSE_WITH" "$(awk -v a="$start" -v b="$stop" 'BEGIN { print b - a }')" "$(status_text "$status")"
else
  echo "  close ($CLOSE_WITH) with them open: still running after 30 s"
  kill -KILL "$server"
fi
wait "$idle"
sed -n 's/^held .*; \(the server closed .*\)$/  \1/p' "$log/idle.out"
