#!/usr/bin/env bash
# tankduel-feed play against the real server under Xvfb. The client starts
# before any server and connects once one is there; keys sent to its play
# window turn the red tank toward the blue one and fire; the server's window
# then shows the red score 1, judged against a reference server that was sent
# exactly one red hit line. SIGINT ends play with status 0; without a display
# it says so, runs offscreen, and SIGTERM ends it with status 0. Without an
# audio output it plays silent, saying so in one line at most.
#
# Between the client and the server a relay copies the lines into a log, so
# the script sees the angle each tap gave and the shell's path.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
start_xvfb
RELAY_PORT=1235

SCORE_BAR=367x32+0+49
shoot() { import -window "$1" "$2" 2>/dev/null; }             # window file
# True when the window's score bar looks as in the reference shot.
score_bar_as_reference() { # window
  shoot "$1" "$WORK/now.png" && [[ $(region_of "$WORK/now.png" "$SCORE_BAR") == $(region_of "$WORK/reference.png" "$SCORE_BAR") ]]
}

# --- The reference: a server sent exactly one red hit line ---------------
start_server reference
reference=$SERVER_PID window=$SERVER_WINDOW
# True once the shot shows the blue tank's body at its centre.
blue_tank_drawn() {
  shoot "$window" "$WORK/start.png" && near "$(pixel_of "$WORK/start.png" 295 143)" 00A2E8
}
wait_until "the reference window's first paint" blue_tank_drawn || fail "the reference window shows no blue tank"
exec 3<>/dev/tcp/127.0.0.1/1234 || fail "connect to the reference"
printf '11290 140;0\n' >&3
bar_changed() { shoot "$window" "$WORK/reference.png" &&
  [[ $(region_of "$WORK/reference.png" "$SCORE_BAR") != $(region_of "$WORK/start.png" "$SCORE_BAR") ]]; }
wait_until "the reference's score to change" bar_changed || fail "the reference's score bar never changed"
exec 3<&-
kill -TERM "$reference"
wait_exit "$reference" || fail "the reference server did not end"

# --- play first, then the server and the relay ---------------------------
"$FEED" play --host 127.0.0.1 --port "$RELAY_PORT" >"$WORK/play.out" 2>"$WORK/play.err" &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window: $(cat "$WORK/play.err")"
playwin=$(window_of "$play" 'tankduel play')

start_server server
server=$SERVER_PID window=$SERVER_WINDOW
# Side by side, so no screenshot of the server's window shows the other one.
xdotool windowmove "$window" 0 0
xdotool windowmove "$playwin" 420 0

: >"$WORK/lines"
python3 - "$RELAY_PORT" 1234 "$WORK/lines" <<'EOF' 2>"$WORK/relay.err" &
import socket, sys
listen_port, server_port, log_path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
listener = socket.create_server(("127.0.0.1", listen_port))
with open(log_path, "ab", buffering=0) as log:
    while True:
        client, _ = listener.accept()
        upstream = socket.create_connection(("127.0.0.1", server_port))
        pending = b""
        while data := client.recv(65536):
            upstream.sendall(data)
            pending += data
            cut = pending.rfind(b"\n") + 1  # the log holds whole lines only
            log.write(pending[:cut])
            pending = pending[cut:]
        client.close()
        upstream.close()
EOF
relay=$!

# The complete lines the relay has logged.
logged() { cat "$WORK/lines"; }
count_of() { logged | grep -c "$1"; } # pattern
more_than() { # pattern count
  (($(count_of "$1") > $2)) && return 0
  state_of_running "$play" false
}
start=$EPOCHREALTIME
wait_until "the greeting of both tanks" more_than '^[12]0' 1 || fail "no greeting through the relay: $(logged)"
echo "connected through the relay $(seconds_since "$start") s after it started (the client was there first)"
[[ $(logged | head -n 2 | tr '\n' ' ') == '108 128;0 20280 128;0 ' ]] || fail "greeting: $(logged)"

# --- Aim: taps of D (or A, past the mark) until the red gun points right ----
xdotool windowfocus --sync "$playwin"
angle=0 step=0 taps=0
while :; do
  off=$(((angle % 360 + 360) % 360 - 90))
  ((step > 0 && 2 * ${off#-} <= step)) && break
  ((taps < 400)) || fail "no aim after $taps taps; red at angle $angle"
  red=$(count_of '^10')
  if ((off < 0)); then key=40; else key=38; fi # the D and A places
  xkeys tap "$key"
  ((++taps))
  wait_until "the red tank to turn" more_than '^10' "$red" || fail "tap $taps of $key turned nothing"
  line=$(logged | grep '^10' | tail -n 1)
  [[ $line == '108 128;'* ]] || fail "turning moved the red tank: $line"
  new=${line##*;}
  ((step == 0)) && step=$(((new - angle) % 360))
  angle=$new
done
echo "aimed: red angle $angle after $taps taps (a step of $step degrees)"

# --- Fire -------------------------------------------------------------------
start=$EPOCHREALTIME
xkeys tap 65 # Space
wait_until "the red shell's flight to end" more_than '^11-100 -100;' 0 || fail "the red shell never ended: $(logged | tail)"
inside=$(logged | awk -F'[ ;]' '/^11/ { x = substr($1, 3) + 0; if (x > 280 && x < 310 && $2 > 128 && $2 < 158) n++ } END { print n + 0 }')
[[ $inside -eq 1 ]] || fail "$inside red shell updates inside the blue tank, want 1: $(logged | grep '^11' | tr '\n' ' ')"
[[ $(count_of '^20') -eq 1 ]] || fail "the blue tank moved"
wait_until "the red score 1 on the server's window" score_bar_as_reference "$window" ||
  fail "the server's score bar does not show red 1, blue 0 as the reference does"
echo "the red score 1 shown $(seconds_since "$start") s after Space"

kill -INT "$play"
wait_exit "$play" || fail "SIGINT did not end play"
[[ $EXIT_STATUS -eq 0 ]] || fail "play: exit status $EXIT_STATUS after SIGINT, want 0"
# Sound: with no audio output (as here, most likely) one line says so, and
# nothing of the audio libraries' own reaches stderr.
(($(grep -c 'sound' "$WORK/play.err") <= 1)) || fail "more than one line about sound: $(cat "$WORK/play.err")"
grep -q '^ALSA lib' "$WORK/play.err" && fail "the audio libraries wrote to stderr: $(cat "$WORK/play.err")"
# Game controllers: none here, or no support for them: one line at most.
(($(grep -ci 'controller\|joystick' "$WORK/play.err") <= 1)) ||
  fail "more than one line about game controllers: $(cat "$WORK/play.err")"
kill "$relay"
kill -TERM "$server"
wait_exit "$server" || fail "the server did not end"

# --- No display -------------------------------------------------------------
env -u DISPLAY "$FEED" play --player 2 --port "$RELAY_PORT" 2>"$WORK/offscreen.err" &
play=$!
says_offscreen() { grep -qx "tankduel-feed: no display found, running on Qt's offscreen platform" "$WORK/offscreen.err"; }
wait_until "the line about the offscreen platform" state_of_running "$play" says_offscreen ||
  fail "no offscreen line: $(cat "$WORK/offscreen.err")"
kill -TERM "$play"
wait_exit "$play" || fail "SIGTERM did not end play"
[[ $EXIT_STATUS -eq 0 ]] || fail "play: exit status $EXIT_STATUS after SIGTERM, want 0"
echo "play: ok"
