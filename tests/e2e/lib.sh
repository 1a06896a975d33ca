# Shared steps of the tests that run the real binary. Source it, then call
# enter_private_network "$@" first: the test re-runs itself inside a network
# namespace of its own, so port 1234 never collides with anything.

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

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
  local fifo display
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 10 display <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$display"
}

# Waits until something listens on TCP port 1234 over IPv4 (and IPv6 with "6").
wait_listening() {
  local pattern='0\.0\.0\.0:1234 '
  [[ ${1:-} == 6 ]] && pattern='\[::\]:1234 '
  for _ in $(seq 100); do
    ss -ltnH | grep -q "$pattern" && return 0
    sleep 0.1
  done
  return 1
}

# Waits for a process to end, at most $2 seconds; its status goes to EXIT_STATUS.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; EXIT_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Waits for an X window with this exact title.
wait_window() {
  for _ in $(seq 100); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
