#!/usr/bin/env bash
# Records docs/play-duel.gif: a short duel played with `tankduel-feed play`
# against the real server under Xvfb, the server's window and the play
# window side by side (the play window shows each hit's burst),
# captured about ten times a second; the last frame is held no longer than
# the others. Keys go in as keycodes, by place.
# Needs root (a private network namespace) and the test packages (Xvfb,
# xdotool, python3-xlib, ImageMagick).
#   tools/record_duel.sh [BUILD_DIR] [OUT]     (default: build docs/play-duel.gif)
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# The real-binary tests' steps: a network namespace of its own, the server
# started and waited for, and through them the X11 steps of tools/x11.
source "$HERE/../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$HERE/../build}" && pwd) || exit 2
OUT=$(realpath -m "${2:-$HERE/../docs/play-duel.gif}")
enter_private_network "$BUILD" "$OUT"
start_xvfb 1024x768
SERVER=$BUILD/tankduel-server WORK=$(mktemp -d)
frames=$(mktemp -d)
W=25 S=39 D=40 N=57 SPACE=65 RETURN=36 UP=111 LEFT=113

start_server server
server=$SERVER_PID window=$SERVER_WINDOW
"$BUILD/tankduel-feed" play 2>/dev/null &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window"
playwin=$(window_of "$play" 'tankduel play')
# The server's window on the left, the play window beside it, 10 pixels
# apart; the frames as wide as both and as tall as the taller.
xdotool windowmove "$window" 0 0
xdotool windowmove "$playwin" 377 0
eval "$(xdotool getwindowgeometry --shell "$playwin")"
crop="$((377 + WIDTH))x$((HEIGHT > 480 ? HEIGHT : 480))+0+0"
xdotool windowactivate --sync "$playwin" 2>/dev/null || xdotool windowfocus --sync "$playwin"

# Frames while the keys below are played.
(
  for i in $(seq -w 0 89); do
    import -window root -crop "$crop" +repage "$frames/$i.png" 2>/dev/null
    sleep 0.1
  done
) &
recorder=$!
hold() { xkeys hold "$1" "$2"; } # keycode seconds
sleep 0.3
hold $D 0.7      # red turns to face blue: the turn stops at 45, then at 90 degrees
hold $W 0.6      # and drives toward it
xkeys tap $SPACE # fires: a hit, and the play window's burst on blue
sleep 0.6
hold $LEFT 0.7   # blue turns to face red, stopping at 270 degrees
hold $UP 0.4     # drives toward it
xkeys tap $RETURN # fires back: a hit on red
sleep 0.7
hold $S 0.4      # red backs off
xkeys tap $SPACE # and fires again
sleep 0.8
xkeys tap $N     # a new round: both tanks back at the start
sleep 0.8
wait "$recorder"
kill -INT "$play" "$server"
convert -delay 10 -loop 0 "$frames"/*.png -layers Optimize "$OUT" || fail "convert failed"
last=$(identify -format '%T\n' "$OUT" | tail -n 1)
((last <= 100)) || fail "the last frame is held $last hundredths of a second"
echo "wrote $OUT: $(du -k "$OUT" | cut -f1) KiB, $(identify "$OUT" | wc -l) frames of $(identify -format '%wx%h\n' "$OUT" | head -n 1), the last held ${last}0 ms"
