#!/usr/bin/env bash
# tankduel-feed play reads keys by their place on the keyboard. Under the us,
# ru and fr layouts (set on Xvfb and proven by reading keycode 25 back), keys
# injected as keycodes through XTest drive, turn, fire and start a new round
# alike; a key held while the layout changes is let go by the same place. The
# window's connection line, also on stderr, gives the real reason (refused,
# with the hint to start the server; host not found), a one-side seat's
# window is titled with its side (against the computer: the computer and its
# level), and a key pressed in the play window and let go in another one
# stops driving.
#
# A small recorder stands in for the server on port 1234 and logs the lines;
# play runs with --no-server, so that it waits for the recorder instead of
# starting a server of its own.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
start_xvfb 1024x768

# Keycodes (XKB) of the places the duel uses.
W=25 A=38 S=39 D=40 N=57 SPACE=65 RETURN=36 KP_ENTER=104 UP=111 LEFT=113 RIGHT=114 DOWN=116

# --- Reasons: nothing listens yet, and a name that resolves nowhere ----------
"$FEED" play --host 127.0.0.1 --no-server >"$WORK/play.out" 2>"$WORK/play.err" &
play=$!
"$FEED" play --player 2 --host nosuch.invalid >/dev/null 2>"$WORK/nohost.err" &
nohost=$!
says() { grep -qF "$2" "$1"; } # file text
refused='tankduel-feed: Not connected to 127.0.0.1:1234: refused; start tankduel-server on this computer.'
wait_until "the refused reason" state_of_running "$play" says "$WORK/play.err" "$refused" ||
  fail "no refused reason: $(cat "$WORK/play.err")"
wait_until "the unknown host's reason" state_of_running "$nohost" says "$WORK/nohost.err" \
  'tankduel-feed: Not connected to nosuch.invalid:1234: host not found. Trying again every second.' ||
  fail "no reason for the unknown host: $(cat "$WORK/nohost.err")"
wait_window 'tankduel play: blue' "$nohost" || fail "no window titled for the blue seat"
bluewin=$(window_of "$nohost" 'tankduel play: blue') # kept: the other window the focus goes to
echo "reasons: refused with the hint, host not found; the blue seat's title"

# --- Against the computer: the title names it and its level ------------------
"$FEED" play --computer red --level easy --host nosuch.invalid >/dev/null 2>"$WORK/computer.err" &
computer=$!
wait_window 'tankduel play: blue against the computer, easy' "$computer" ||
  fail "no window naming the computer: $(cat "$WORK/computer.err")"
kill -TERM "$computer"
wait_exit "$computer" || fail "SIGTERM did not end play against the computer"
echo "against the computer: the window names it and its level"

# --- The recorder comes; play connects to it ----------------------------------
: >"$WORK/lines"
python3 - "$WORK/lines" <<'PY' 2>"$WORK/recorder.err" &
import socket, sys
listener = socket.create_server(("127.0.0.1", 1234))
with open(sys.argv[1], "ab", buffering=0) as log:
    while True:
        client, _ = listener.accept()
        pending = b""
        while data := client.recv(65536):
            pending += data
            cut = pending.rfind(b"\n") + 1  # whole lines only
            log.write(pending[:cut])
            pending = pending[cut:]
        client.close()
PY
recorder=$!
wait_window 'tankduel play' "$play" || fail "no play window: $(cat "$WORK/play.err")"
playwin=$(window_of "$play" 'tankduel play')
logged() { cat "$WORK/lines"; }
count() { logged | wc -l; }
more_than() { # count
  (($(count) > $1)) && return 0
  state_of_running "$play" false
}
wait_until "the greeting" more_than 1 || fail "no greeting: $(logged)"
[[ $(logged | tr '\n' ' ') == '108 128;0 20280 128;0 ' ]] || fail "greeting: $(logged)"
xdotool windowfocus --sync "$playwin" || fail "could not focus the play window"

# The lines logged after line $MARK.
since_mark() { logged | tail -n +"$((MARK + 1))"; }
mark() { MARK=$(count); }
# True once a line after the mark matches the pattern.
seen() { # pattern
  since_mark | grep -qE "$1" && return 0
  state_of_running "$play" false
}
expect() { # what pattern
  wait_until "$1" seen "$2" || fail "$1: no line like $2 after line $MARK: $(since_mark | tr '\n' ' ')"
}
last_red() { logged | grep '^10' | tail -n 1; }
# The red tank's x and y in a line "10X Y;ANGLE".
place_of() { local l=${1#10}; echo "${l%;*}"; }

# A tap is a key down and up again; on a busy machine the two may reach the
# window in different ticks, so a tap moves or turns by one step or more. The
# checks below ask for the direction, never for the number of steps.
#
# Prints "BEFORE|AFTER" for the side's first tank line after the mark that
# differs from the side's line before it as the change says, and fails (1)
# while there is none. Changes: left, right (turned in place), forward, back
# (driven, the angle kept, near angle 0: y smaller or greater).
change_after_mark() { # side change
  logged | awk -v mark="$MARK" -v side="$1" -v change="$2" '
    function field(line, i,   rest, parts) {
      rest = substr(line, 3); split(rest, parts, /[ ;]/); return parts[i] + 0
    }
    function turn(a, b,   d) { d = (b - a + 360) % 360; return d }
    index($0, side "0") == 1 {
      if (NR > mark && before != "") {
        x0 = field(before, 1); y0 = field(before, 2); a0 = field(before, 3)
        x1 = field($0, 1); y1 = field($0, 2); a1 = field($0, 3)
        same = x0 == x1 && y0 == y1
        ok = (change == "left" && same && turn(a1, a0) % 3 == 0 && turn(a1, a0) > 0 && turn(a1, a0) < 180) ||
             (change == "right" && same && turn(a0, a1) % 3 == 0 && turn(a0, a1) > 0 && turn(a0, a1) < 180) ||
             (change == "forward" && a0 == a1 && y1 < y0) ||
             (change == "back" && a0 == a1 && y1 > y0)
        if (ok) { print before "|" $0; found = 1; exit }
      }
      before = $0
    }
    END { exit !found }'
}
changed() { # side change
  change_after_mark "$1" "$2" >/dev/null && return 0
  state_of_running "$play" false
}
# Waits for the change; leaves the line that shows it in CHANGED and, for red,
# its place in AT.
expect_change() { # side change what
  wait_until "$3" changed "$1" "$2" ||
    fail "$3: no $2 change of side $1 after line $MARK: $(since_mark | tr '\n' ' ')"
  CHANGED=$(change_after_mark "$1" "$2" | cut -d'|' -f2)
  AT=$(place_of "$CHANGED")
}
# A tap that turns red in place.
turned_in_place() { # left|right what
  expect_change 1 "$1" "$2"
}

# A whole round of red's keys. Each step waits for the line its key gives; a
# step whose key were read by what it reads would give none, or another.
play_round() { # layout
  mark
  xkeys press $W
  expect "red drives forward ($1)" '^108 126;0$'
  expect "red drives on while held ($1)" '^108 122;0$'
  xkeys release $W
  mark
  xkeys tap $A
  turned_in_place left "red turns left where W left it ($1)"
  mark
  xkeys tap $D
  turned_in_place right "red turns right ($1)"
  mark
  xkeys tap $S
  expect_change 1 back "red backs ($1)"
  xkeys tap $SPACE
  expect "red fires, the shell parked at the top ($1)" '^11-100 -100;0$'
  xkeys tap $N
  expect "a new round: red back at the start ($1)" '^108 128;0$'
  expect "a new round: blue back at the start ($1)" '^20280 128;0$'
}

declare -A READS=([us]=w [ru]=Cyrillic_tse [fr]=z)
for layout in us ru fr; do
  setxkbmap -layout "$layout" || fail "setxkbmap -layout $layout failed"
  read=$(xkeys keysym $W)
  [[ $read == "${READS[$layout]}" ]] || fail "under $layout keycode $W reads '$read', want '${READS[$layout]}'"
  from=$(count)
  play_round "$layout"
  echo "layout $layout: keycode $W reads $read; lines sent: $(logged | tail -n +"$((from + 1))" | tr '\n' ' ')"
done

# --- Blue's keys (no letters among them) -----------------------------------
blue_step() { # keycode what change
  mark
  xkeys tap "$1"
  expect_change 2 "$3" "$2"
}
blue_step $UP "blue drives forward" forward
blue_step $DOWN "blue drives back" back
blue_step $LEFT "blue turns left" left
blue_step $RIGHT "blue turns right" right
mark
xkeys tap $RETURN
expect "blue fires with Return" '^21-100 -100;0$'
mark
xkeys tap $KP_ENTER
expect "blue fires with the keypad's Enter" '^21-100 -100;0$'
echo "blue: the arrows, Return and the keypad's Enter"

# --- Held under us, let go under ru ------------------------------------------
setxkbmap -layout us || fail "setxkbmap -layout us failed"
mark
xkeys press $W
expect "red drives forward (held)" '^108 12[0-6];0$'
setxkbmap -layout ru || fail "setxkbmap -layout ru failed"
[[ $(xkeys keysym $W) == Cyrillic_tse ]] || fail "the layout did not change to ru"
xkeys release $W
mark
xkeys tap $A
turned_in_place left "red turns where it stopped"
echo "held under us, let go under ru: red stopped at ($AT)"

# --- Pressed here, let go in another window -----------------------------------
setxkbmap -layout us || fail "setxkbmap -layout us failed"
xkeys tap $N
mark
xkeys press $W
expect "red drives forward (held)" '^108 12[0-6];0$'
xdotool windowfocus --sync "$bluewin" || fail "could not focus the other window"
xkeys release $W # the release goes to the other window
xdotool windowfocus --sync "$playwin" || fail "could not focus the play window again"
mark
xkeys tap $A
turned_in_place left "red turns where it stopped"
echo "W let go in another window: red stopped at ($AT)"

kill -TERM "$nohost"
wait_exit "$nohost" || fail "SIGTERM did not end the blue seat"
kill -TERM "$play"
wait_exit "$play" || fail "SIGTERM did not end play"
[[ $EXIT_STATUS -eq 0 ]] || fail "play: exit status $EXIT_STATUS after SIGTERM, want 0"
kill "$recorder"
echo "play layouts: ok"
