#!/usr/bin/env bash
# Lines sent over loopback change what the real window shows: a tank update
# moves the blue tank, a red shell that lands on it is drawn over it, and the
# red score label changes while the blue one does not.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_private_network "$@"
SERVER=$1
TOOLS=$(cd "$(dirname "$0")/../../tools" && pwd)
start_xvfb
shots=$(mktemp -d)

"$SERVER" 2>/dev/null &
server=$!
wait_listening || fail "not listening"
wait_window 'Сервер' || fail "no window"
window=$(xdotool search --name '^Сервер$' | head -n 1)

shoot() { sleep 0.5; import -window "$window" "$shots/$1.png"; }
# Colour of one pixel as RRGGBB.
pixel() { convert "$shots/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1 | tr -d '#'; }
# True when two colours are within 40 of each other in every channel.
near() {
  local a=$1 b=$2
  for i in 0 2 4; do
    local d=$(( 16#${a:i:2} - 16#${b:i:2} ))
    (( d < -40 || d > 40 )) && return 1
  done
  return 0
}
expect_colour() { # shot x y colour what
  local got; got=$(pixel "$1" "$2" "$3")
  near "$got" "$4" || fail "$5: pixel ($2, $3) is #$got, want about #$4"
}
same_region() { # shot1 shot2 geometry
  [[ $(convert "$shots/$1.png" -crop "$3" -depth 8 txt:- | md5sum) == $(convert "$shots/$2.png" -crop "$3" -depth 8 txt:- | md5sum) ]]
}

shoot start
expect_colour start 295 143 00A2E8 "blue tank at its design place"
expect_colour start 115 315 F0F0F0 "empty field"

exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect"
printf '20100 300;0\n' >&3
shoot moved
expect_colour moved 115 315 00A2E8 "blue tank moved to (100, 300)"
expect_colour moved 295 143 F0F0F0 "old place of the blue tank"

printf '11110 310;0\n' >&3
shoot hit
expect_colour hit 115 317 F93232 "red shell over the blue tank"
same_region moved hit 120x32+0+49 && fail "red score label did not change after a hit"
same_region moved hit 120x32+247+49 || fail "blue score label changed"

/usr/bin/python3 "$TOOLS/x11_close_window.py" 'Сервер' || fail "could not close"
wait_exit "$server" 10 || fail "did not end"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo "picture: ok"
