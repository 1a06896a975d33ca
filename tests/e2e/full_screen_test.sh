#!/usr/bin/env bash
# `tankduel-feed watch --fullscreen` on a real X server maps its window with
# the full-screen state asked for, and plain `watch` and `play` do not. Xvfb
# runs no window manager, so the state the window asks for (_NET_WM_STATE,
# written before it maps) is what is checked; F11, whose later changes only
# a window manager carries out, is checked on Qt's offscreen platform
# (play_tests). No server is needed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
start_xvfb 1024x768

full() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; } # window

# Starts the client with its arguments; WIN is its mapped window titled TITLE.
open() { # name title arguments...
  local name=$1 title=$2
  shift 2
  "$FEED" "$@" 2>"$WORK/$name.err" &
  PID=$!
  wait_window "$title" "$PID" || fail "no $name window: $(cat "$WORK/$name.err")"
  WIN=$(window_of "$PID" "$title")
}

open fullscreen 'tankduel watch' watch --watch-port 1235 --fullscreen
fullscreen=$PID
wait_until "the watch window full screen" state_of_running "$fullscreen" full "$WIN" ||
  fail "watch --fullscreen: $(xprop -id "$WIN" _NET_WM_STATE)"
open watch 'tankduel watch' watch --watch-port 1235
watch=$PID
full "$WIN" && fail "watch without --fullscreen asked for full screen"
open play 'tankduel play' play --mute
play=$PID
full "$WIN" && fail "play asked for full screen"
kill -INT "$fullscreen" "$watch" "$play"
for pid in "$fullscreen" "$watch" "$play"; do
  wait_exit "$pid" || fail "SIGINT did not end $pid"
done
echo "full screen: watch --fullscreen asks for it, plain watch and play do not"
