#!/usr/bin/env bash
# Takes the README's pictures of the client's windows against the real server
# under Xvfb, after a few shots: the play window (one keyboard, with the
# watch stream) at the size it opens at, docs/screenshot-play.png, and the
# watch window full screen on a 1920 by 1080 screen (watch --fullscreen),
# docs/screenshot-watch-fullscreen.png. Keys go in as keycodes, by place.
# Needs root (a private network namespace) and the test packages (Xvfb,
# xdotool, python3-xlib, ImageMagick).
#   tools/shoot_windows.sh [BUILD_DIR] [DOCS_DIR]   (default: build docs)
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$HERE/../build}" && pwd) || exit 2
DOCS=$(realpath -m "${2:-$HERE/../docs}")
enter_private_network "$BUILD" "$DOCS"
start_xvfb 1920x1080
SERVER=$BUILD/tankduel-server WORK=$(mktemp -d)
W=25 D=40 SPACE=65 RETURN=36 LEFT=113

TANKDUEL_WATCH_PORT=1235 start_server server
"$BUILD/tankduel-feed" watch --watch-port 1235 --fullscreen 2>/dev/null &
watch=$!
wait_window 'tankduel watch' "$watch" || fail "no watch window"
"$BUILD/tankduel-feed" play --watch-port 1235 --mute 2>/dev/null &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window"
playwin=$(window_of "$play" 'tankduel play')
xdotool windowactivate --sync "$playwin" 2>/dev/null || xdotool windowfocus --sync "$playwin"
sleep 0.5
xkeys hold $D 0.7 # red turns to face blue, stopping at 45, then at 90 degrees
xkeys tap $SPACE  # a hit on blue
sleep 0.6
xkeys hold $LEFT 0.7 # blue turns to face red
xkeys tap $RETURN    # a hit on red
sleep 0.6
xkeys hold $W 0.5 # red drives up
xkeys tap $SPACE  # and misses
sleep 1.5         # the bursts are over
import -window "$playwin" "$DOCS/screenshot-play.png" || fail "no picture of the play window"
kill -INT "$play"
# Xvfb has no window manager to give the full-screen window the screen: done
# here as one would.
watchwin=$(window_of "$watch" 'tankduel watch')
xdotool windowmove "$watchwin" 0 0 windowsize "$watchwin" 1920 1080
sleep 1
import -window "$watchwin" "$DOCS/screenshot-watch-fullscreen.png" ||
  fail "no picture of the watch window"
kill -INT "$watch" "$SERVER_PID"
for f in screenshot-play screenshot-watch-fullscreen; do
  echo "wrote $DOCS/$f.png: $(identify -format '%wx%h' "$DOCS/$f.png")"
done
