#!/usr/bin/env bash
# The server a play window starts for itself, with the real programs in a
# network namespace of their own. `tankduel-feed play` with nothing on port
# 1234 starts the tankduel-server beside it as its child (offscreen, its
# watch stream on 1235, which play follows) and says so; a table over the
# ways play ends (its window closed, SIGINT, SIGTERM, SIGHUP, and SIGKILL,
# which gives play no say) checks each time that the child is gone and the
# port free. A server that was already running is used, never started nor
# stopped; two play windows started at once start one server; --no-server
# starts none.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
start_xvfb
only_own_qt_logging # the per-user lock in a runtime folder of the test's own
export SDL_AUDIODRIVER=dummy

STARTED='tankduel-feed: play: Playing on a server started for this window'
USED='tankduel-feed: play: Playing on the server at localhost'

# The tankduel-server processes that are children of the process.
children_of() { pgrep -P "$1" -x tankduel-server; } # pid
# The tankduel-server children of these processes (other tests on the
# machine may run servers of their own: only these count).
servers() { for p in "$@"; do children_of "$p"; done | wc -l; } # pid...
has_child() { [[ -n $(children_of "$1") ]] && return 0; still_running "$1" || return 2; return 1; }
# Not running: no such process, or only its zombie until a reaper takes it.
gone() { [[ ! -e /proc/$1 ]] || [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) == Z ]]; }
not_listening() { ! listening; }
says() { grep -qxF -- "$2" "$1"; } # file line

# Starts play, waits for its window, the child server it started and the
# line that says so, and the watch stream it follows (CHILD, PLAY).
start_play_with_child() { # name
  "$FEED" play 2>"$WORK/$1.err" &
  PLAY=$!
  wait_until "play's child server" has_child "$PLAY" || fail "$1: no child server: $(cat "$WORK/$1.err")"
  CHILD=$(children_of "$PLAY")
  wait_listening 4 "$PLAY" || fail "$1: the child does not listen: $(cat "$WORK/$1.err")"
  wait_window 'tankduel play' "$PLAY" || fail "$1: no play window: $(cat "$WORK/$1.err")"
  wait_until "the line on the started server" state_of_running "$PLAY" says "$WORK/$1.err" "$STARTED" ||
    fail "$1: no line on the started server: $(cat "$WORK/$1.err")"
  wait_until "the watch stream" has_line "$WORK/$1.err" 'Watch stream: Connected to localhost:1235' "$PLAY" ||
    fail "$1: play does not follow its server's stream: $(cat "$WORK/$1.err")"
  [[ $(tr '\0' '\n' <"/proc/$CHILD/environ" | grep -x 'QT_QPA_PLATFORM=offscreen') ]] ||
    fail "$1: the child does not run offscreen"
}

# --- The table: each way play ends leaves no server running --------------------
for end in close INT TERM HUP KILL; do
  start_play_with_child "$end"
  case $end in
    close) close_window 'tankduel play' || fail "close: no window to close" ;;
    *) kill -"$end" "$PLAY" ;;
  esac
  wait_exit "$PLAY" || fail "$end: play did not end"
  if [[ $end != KILL ]]; then
    ((EXIT_STATUS == 0)) || fail "$end: play's exit status $EXIT_STATUS, want 0"
  fi
  wait_until "the child server to go" gone "$CHILD" || fail "$end: the child server $CHILD still runs"
  wait_until "port 1234 to be free" not_listening || fail "$end: port 1234 still taken"
  echo "ends: $end: play ended, its server $CHILD gone"
done

# --- A running server is used and never stopped -------------------------------
start_server by-hand offscreen
"$FEED" play 2>"$WORK/used.err" &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window: $(cat "$WORK/used.err")"
wait_until "the line on the server used" state_of_running "$play" says "$WORK/used.err" "$USED" ||
  fail "no line on the server used: $(cat "$WORK/used.err")"
[[ -z $(children_of "$play") ]] || fail "play started a server beside a running one"
kill -TERM "$play"
wait_exit "$play" || fail "play did not end"
kill -0 "$SERVER_PID" 2>/dev/null || fail "play's end stopped the server it found running"
((EXIT_STATUS == 0)) || fail "play's exit status $EXIT_STATUS"
kill -TERM "$SERVER_PID"
wait_exit "$SERVER_PID" || fail "the server did not end"
echo "a running server: used, left running"

# --- Two play windows at once start one server ---------------------------------
"$FEED" play 2>"$WORK/first.err" &
first=$!
"$FEED" play 2>"$WORK/second.err" &
second=$!
for p in "$first" "$second"; do
  wait_window 'tankduel play' "$p" || fail "no play window of $p"
done
two_sayings() { grep -qsF 'Playing on' "$WORK/first.err" && grep -qsF 'Playing on' "$WORK/second.err"; }
wait_until "both windows to say which server" two_sayings || fail "a window does not say which server"
(($(servers "$first" "$second") == 1)) || fail "two play windows started $(servers "$first" "$second") servers"
owner=$first other=$second
[[ -n $(children_of "$first") ]] || owner=$second other=$first
says "$WORK/$([[ $owner == "$first" ]] && echo first || echo second).err" "$STARTED" ||
  fail "the window whose child serves does not say so"
says "$WORK/$([[ $other == "$first" ]] && echo first || echo second).err" "$USED" ||
  fail "the other window does not say it uses the running server"
child=$(children_of "$owner")
kill -TERM "$other"
wait_exit "$other" || fail "the other window did not end"
kill -0 "$child" 2>/dev/null || fail "the other window's end stopped the first one's server"
kill -TERM "$owner"
wait_exit "$owner" || fail "the owner did not end"
wait_until "the child server to go" gone "$child" || fail "the server $child outlived its window"
echo "two windows at once: one server, stopped with its window"

# --- --no-server starts none ----------------------------------------------------
"$FEED" play --no-server 2>"$WORK/none.err" &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window: $(cat "$WORK/none.err")"
wait_until "the refused reason" has_line "$WORK/none.err" 'refused; start tankduel-server on this computer' "$play" ||
  fail "no refused reason: $(cat "$WORK/none.err")"
[[ -z $(children_of "$play") ]] && ! listening || fail "--no-server started a server"
kill -TERM "$play"
wait_exit "$play" || fail "play did not end"
echo "started server: ok"
