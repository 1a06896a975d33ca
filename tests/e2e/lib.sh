# Shared steps of the tests that run the real binary. Source it, then call
# enter_private_network "$@" first: the test re-runs itself inside a network
# namespace of its own, so port 1234 never collides with anything.
#
# Every wait here is for a state (the port listens, a window is mapped, the
# process ended, a connection reached its end), never for a time. Its only
# clock is the hang guard: a wait that outlasts it fails the test instead of
# holding the run. A quiet machine reaches each of these states in well under
# a second; the guard is far beyond that, so a busy machine never trips it.
# These scripts run the plain build only; the sanitizer trees leave them out.
HANG_GUARD_SECONDS=${HANG_GUARD_SECONDS:-60}
# The windows, statuses and errors these scripts read are the English ones,
# whatever the machine's locale (README, "Languages").
export LANGUAGE=en
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Xvfb, windows by title and keys by keycode: shared with the tools.
source "$E2E_DIR/../../tools/x11/x11.sh"

# The start of every test: the script re-runs itself in a network namespace
# of its own (pass it the script's arguments); then SERVER is the server
# binary, BUILD the build folder (when given) and WORK a scratch folder.
begin_test() { # script arguments...
  enter_private_network "$@"
  SERVER=$1
  BUILD=${2:-}
  WORK=$(mktemp -d)
}

enter_private_network() {
  if [[ -z ${TANKDUEL_PRIVATE_NET:-} ]]; then
    # Without root, a user namespace brings the right to make the network one.
    local flags=-n
    [[ $(id -u) -eq 0 ]] || flags=-rn
    exec unshare "$flags" env TANKDUEL_PRIVATE_NET=1 bash "$0" "$@"
  fi
  ip link set lo up
  # Whatever the test started (servers, Xvfb) ends with it, pass or fail.
  trap 'kill $(jobs -p) 2>/dev/null' EXIT
}

# Why the last wait gave up, added to the failure message that follows it.
WAIT_FAILURE=

fail() {
  local why=$*
  [[ -n $WAIT_FAILURE ]] && why+=" ($WAIT_FAILURE)"
  echo "FAIL: $why" >&2
  exit 1
}

# Runs the command until it succeeds. Returns 1 when the hang guard runs out,
# or at once when the command returns 2 or more: what it waits for can no
# longer happen (it says why in WAIT_FAILURE).
wait_until() { # what command...
  local what=$1 status give_up=$((SECONDS + HANG_GUARD_SECONDS))
  shift
  WAIT_FAILURE=
  while :; do
    "$@"
    status=$?
    ((status == 0)) && return 0
    ((status >= 2)) && return 1
    if ((SECONDS >= give_up)); then
      WAIT_FAILURE="the hang guard ended the wait for $what after $HANG_GUARD_SECONDS s"
      return 1
    fi
    sleep 0.01
  done
}

# Seconds since an earlier $EPOCHREALTIME, to two places.
seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'; }

# Starts the server in the background (stderr in $WORK/NAME.err, pid in
# SERVER_PID) and waits until it listens on port 1234 over IPv4 and, unless it
# runs offscreen, until its match window is mapped (id in SERVER_WINDOW).
# "offscreen" starts this one on Qt's offscreen platform.
start_server() { # name [offscreen]
  local name=$1 platform=${QT_QPA_PLATFORM:-}
  if [[ ${2:-} == offscreen ]]; then
    platform=offscreen
    QT_QPA_PLATFORM=offscreen "$SERVER" 2>"$WORK/$name.err" &
  else
    "$SERVER" 2>"$WORK/$name.err" &
  fi
  SERVER_PID=$!
  SERVER_WINDOW=
  wait_listening 4 "$SERVER_PID" || fail "$name: not listening: $(cat "$WORK/$name.err")"
  [[ $platform == offscreen ]] && return 0
  wait_window 'Сервер' "$SERVER_PID" || fail "$name: no match window: $(cat "$WORK/$name.err")"
  SERVER_WINDOW=$(window_of "$SERVER_PID" 'Сервер')
}

# Closes the match window as its close button does.
close_match_window() {
  close_window 'Сервер'
}

# 0 while the process runs; 2, saying so, once it has ended.
still_running() {
  kill -0 "$1" 2>/dev/null && return 0
  WAIT_FAILURE="process $1 ended first"
  return 2
}

# For wait_until: 0 once a line of the file matches the pattern (grep's, or
# with has_exact_line the whole line), 2 once the process ended first.
has_line() { # file pattern pid
  grep -q -- "$2" "$1" 2>/dev/null && return 0
  still_running "$3" || return 2
  return 1
}
has_exact_line() { # file line pid
  grep -qxF -- "$2" "$1" 2>/dev/null && return 0
  still_running "$3" || return 2
  return 1
}

# Only the logging rules a run sets, under Qt's default message pattern: no
# qtlogging.ini of the user's, and no complaint about a missing runtime folder.
only_own_qt_logging() {
  unset QT_LOGGING_RULES QT_LOGGING_CONF QT_MESSAGE_PATTERN
  export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# True when something listens on TCP port 1234 over IPv4 (IPv6 with "6").
listening() { # [4|6]
  local pattern='0\.0\.0\.0:1234 '
  [[ ${1:-4} == 6 ]] && pattern='\[::\]:1234 '
  ss -ltnH | grep -q "$pattern"
}

# Screenshots: the colour of one pixel as RRGGBB, and a digest of a region.
pixel_of() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1 | tr -d '#'; } # file x y
region_of() { convert "$1" -crop "$2" -depth 8 txt:- | md5sum; } # file geometry
# True when two RRGGBB colours are within 40 of each other in every channel.
near() {
  local a=$1 b=$2
  [[ -n $a ]] || return 1
  for i in 0 2 4; do
    local d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < -40 || d > 40)) && return 1
  done
  return 0
}

# The state, or 2 once the process (when given) has ended without reaching it.
state_of_running() { # pid command...
  local pid=$1
  shift
  "$@" && return 0
  [[ -z $pid ]] || still_running "$pid" || return 2
  return 1
}

# Waits until something listens on port 1234 over IPv4 (IPv6 with "6"); with
# a pid, gives up as soon as that process has ended.
wait_listening() { # [4|6] [pid]
  wait_until "a listener on port 1234 (IPv${1:-4})" state_of_running "${2:-}" listening "${1:-4}"
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for a child process to end; its status goes to EXIT_STATUS.
wait_exit() { # pid
  wait_until "process $1 to end" ended "$1" || return 1
  wait "$1"
  EXIT_STATUS=$?
}

# True when the server holds this many connections on port 1234 and has read
# every byte sent on them (a close then ends them with FIN, not a reset).
taken_in() { # connections
  ss -tnH state established '( sport = :1234 )' |
    awk -v want="$1" '$1 != 0 { unread = 1 } END { exit !(NR == want && !unread) }'
}

wait_taken_in() { # connections
  wait_until "the server to read all sent on $1 connection(s)" taken_in "$1"
}

# Reads a descriptor to its end (the peer closed the connection) into a file.
read_to_end() { # fd file
  WAIT_FAILURE=
  timeout "$HANG_GUARD_SECONDS" cat <&"$1" >"$2"
  local status=$?
  ((status == 124)) && WAIT_FAILURE="the hang guard ended the wait for the end of descriptor $1 after $HANG_GUARD_SECONDS s"
  ((status == 0))
}
