#!/usr/bin/env bash
# Records docs/play-duel.gif: a short duel played with `tankduel-feed play`
# against the real server under Xvfb, the server's window captured about ten
# times a second. Needs root (a private network namespace) and the test
# packages (Xvfb, xdotool, ImageMagick).
#   tools/record_duel.sh [BUILD_DIR] [OUT]     (default: build docs/play-duel.gif)
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$HERE/../build}" && pwd) || exit 2
OUT=$(realpath -m "${2:-$HERE/../docs/play-duel.gif}")
enter_private_network "$BUILD" "$OUT"
start_xvfb
SERVER=$BUILD/tankduel-server WORK=$(mktemp -d)
frames=$(mktemp -d)

start_server server
server=$SERVER_PID window=$SERVER_WINDOW
"$BUILD/tankduel-feed" play 2>/dev/null &
play=$!
wait_window 'tankduel play' "$play" || fail "no control window"
playwin=$(window_of "$play" 'tankduel play')
xdotool windowmove "$window" 0 0
xdotool windowmove "$playwin" 420 0
xdotool windowactivate --sync "$playwin" 2>/dev/null || xdotool windowfocus --sync "$playwin"

# Frames while the keys below are played.
(
  for i in $(seq -w 0 69); do
    import -window "$window" "$frames/$i.png" 2>/dev/null
    sleep 0.1
  done
) &
recorder=$!
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; } # key seconds
sleep 0.3
hold d 0.5                      # red turns to face blue (90 degrees)
hold w 0.6                      # and drives toward it
xdotool key space               # fires: a hit
sleep 0.4
hold Left 0.5                   # blue turns to face red
hold Up 0.4                     # drives up a little
xdotool key Return              # fires back: it flies above red
sleep 0.6
hold s 0.4                      # red backs off
xdotool key space               # and fires again
sleep 1
wait "$recorder"
kill -INT "$play" "$server"
convert -delay 10 -loop 0 "$frames"/*.png -layers Optimize "$OUT" || fail "convert failed"
echo "wrote $OUT: $(du -k "$OUT" | cut -f1) KiB, $(ls "$frames" | wc -l) frames"
