#!/usr/bin/env bash
# Lines sent over loopback change what the real window shows: a tank update
# moves the blue tank, a red shell that lands on it is drawn over it, and the
# red score label changes while the blue one does not.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_xvfb

start_server server
server=$SERVER_PID window=$SERVER_WINDOW

RED_LABEL=120x32+0+49
BLUE_LABEL=120x32+247+49

pixel() { pixel_of "$WORK/$1.png" "$2" "$3"; } # shot x y
region() { region_of "$WORK/$1.png" "$2"; }    # shot geometry
same_region() { [[ $(region "$1" "$3") == $(region "$2" "$3") ]]; } # shot1 shot2 geometry

# Takes the screenshot NAME and checks it. A check is "x y RRGGBB" (that pixel
# is about that colour) or "changed SHOT GEOMETRY" (that region differs from
# the earlier shot's). The first check that fails goes to MISMATCH.
shows() { # name check...
  local name=$1 got
  shift
  ((++SHOTS))
  MISMATCH="no screenshot"
  import -window "$window" "$WORK/$name.png" 2>/dev/null || return 1
  while (($#)); do
    if [[ $1 == changed ]]; then
      same_region "$2" "$name" "$3" && { MISMATCH="region $3 as in shot \"$2\""; return 1; }
    else
      got=$(pixel "$name" "$1" "$2")
      near "$got" "$3" || { MISMATCH="pixel ($1, $2) #$got, want about #$3"; return 1; }
    fi
    shift 3
  done
}

# Takes screenshots until one shows the state, and prints how long that took.
# That shot stays as NAME, so later checks judge the very state shown.
expect_shown() { # what name check...
  local what=$1 start=$EPOCHREALTIME
  shift
  SHOTS=0
  wait_until "$what" shows "$@" || fail "$what: the last screenshot has $MISMATCH"
  echo "$what: on screen after $(seconds_since "$start") s ($SHOTS screenshot(s))"
}

expect_shown "blue tank at its design place, field empty" start 295 143 00A2E8  115 315 F0F0F0

exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
printf '20100 300;0\n' >&3
expect_shown "blue tank moved to (100, 300)" moved 115 315 00A2E8  295 143 F0F0F0

printf '11110 310;0\n' >&3
expect_shown "red shell over the blue tank, red score changed" hit 115 317 F93232  changed moved "$RED_LABEL"
# Judged on the shot that already shows the hit counted.
same_region moved hit "$BLUE_LABEL" || fail "blue score label changed"

start=$EPOCHREALTIME
close_match_window || fail "could not close"
wait_exit "$server" || fail "closing the window did not end the program"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo "closing the window: exit 0 after $(seconds_since "$start") s"
echo "picture: ok"
