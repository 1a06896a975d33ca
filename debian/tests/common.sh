# Shared steps of the installed-package tests; each test sources it.
# Progress goes to stdout; stderr only carries a failure (autopkgtest fails a
# test that writes to stderr, so the programs' own stderr goes to files).
#
# Every wait is for a state, never for a time; its only clock is a hang
# guard far beyond what any machine needs, so load never decides a verdict.
HANG_GUARD_SECONDS=${HANG_GUARD_SECONDS:-60}
# The texts these tests read are the English ones, whatever the testbed's locale.
export LANGUAGE=en
SERVER=/usr/games/tankduel-server
FEED=/usr/games/tankduel-feed
EXAMPLES=/usr/share/doc/tankduel/examples

fail() {
  local why=$*
  [[ -n ${WAIT_FAILURE:-} ]] && why+=" ($WAIT_FAILURE)"
  echo "FAIL: $why" >&2
  exit 1
}
# Exit status 77 is autopkgtest's skip, for tests with the skippable restriction.
skip() { echo "SKIP: $*"; exit 77; }

# The start of every test: it re-runs itself in a network namespace of its
# own (pass it the script's arguments), so the game's port 1234 is free
# whatever the testbed runs and nothing the test starts is reachable from
# outside. Where no namespace can be made (a container without the right),
# the test is skipped, or with "optional" first, runs where it is. Then WORK
# is a scratch folder, and whatever the test started ends with it.
begin_test() { # [optional] script arguments...
  local optional=
  [[ ${1:-} == optional ]] && optional=1 && shift
  if [[ -z ${TANKDUEL_PRIVATE_NET:-} ]]; then
    local flags=-n
    [[ $(id -u) -eq 0 ]] || flags=-rn
    if unshare "$flags" true 2>/dev/null; then
      exec unshare "$flags" env TANKDUEL_PRIVATE_NET=1 "$0" "$@"
    fi
    [[ -n $optional ]] || skip "no network namespace can be made here (unshare $flags is refused)"
    echo "no network namespace can be made here: running in the testbed's own"
  else
    ip link set lo up || fail "cannot bring up the loopback interface"
  fi
  WORK=${AUTOPKGTEST_TMP:-}
  if [[ -z $WORK ]]; then
    WORK=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
  else
    trap 'kill $(jobs -p) 2>/dev/null' EXIT
  fi
  # No complaint from Qt about a missing runtime folder, no user's logging
  # rules, and the programs' texts and decimal symbol those of the C locale,
  # whatever the testbed's language.
  unset QT_LOGGING_RULES QT_LOGGING_CONF QT_MESSAGE_PATTERN LANGUAGE
  export LC_ALL=C.UTF-8
  export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# Runs the command until it succeeds. Returns 1 when the hang guard runs out,
# or at once when the command returns 2 or more: what it waits for can no
# longer happen.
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
    sleep 0.05
  done
}

# 0 while the process runs; 2, saying so, once it has ended.
still_running() {
  kill -0 "$1" 2>/dev/null && return 0
  WAIT_FAILURE="process $1 ended first"
  return 2
}

# For wait_until: 0 once the file has at least COUNT lines matching the
# pattern (grep's), 2 once the process ended first.
has_lines() { # file pattern count pid
  local count
  count=$(grep -c -- "$2" "$1" 2>/dev/null) # nothing while the file is not there yet
  ((${count:-0} >= $3)) && return 0
  still_running "$4" || return 2
  return 1
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for a child process to end; its status goes to EXIT_STATUS.
wait_exit() { # pid
  wait_until "process $1 to end" ended "$1" || return 1
  wait "$1"
  EXIT_STATUS=$?
}
