#!/usr/bin/env bash
# The real binary under Xvfb: it listens on 1234 over IPv4 and IPv6, a second
# copy reports the taken port in its error box and exits 1 once the box is
# dismissed, closing the window with clients connected exits 0 and closes
# their connections, and a restart right after that binds at once.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
start_xvfb

start_server first
first=$SERVER_PID
wait_listening 6 "$first" || fail "no IPv6 listener on 1234"

exec 3<>/dev/tcp/127.0.0.1/1234 || fail "IPv4 connect"
exec 4<>/dev/tcp/::1/1234 || fail "IPv6 connect"
printf '11290 140;0\n' >&3
printf '20100 100;0\n' >&4

"$SERVER" 2>"$WORK/second.err" &
second=$!
wait_window 'Application Error' "$second" || fail "no error box from the second copy: $(cat "$WORK/second.err")"
grep -q '^Exception ECouldNotBindSocket in module tankduel-server at [0-9A-F]*\.$' "$WORK/second.err" ||
  fail "report line 1: $(cat "$WORK/second.err")"
grep -q '^Could not bind socket. Address and port are already in use.$' "$WORK/second.err" ||
  fail "report line 2: $(cat "$WORK/second.err")"
# Dismiss it as a user would: focus the box, press Enter.
box=$(window_of "$second" 'Application Error')
start=$EPOCHREALTIME
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit "$second" || fail "second copy still running after its box was dismissed"
[[ $EXIT_STATUS -eq 1 ]] || fail "second copy exit status $EXIT_STATUS, want 1"
echo "dismissing the error box: exit 1 after $(seconds_since "$start") s"

# The first copy goes on serving: it reads a line sent after all that.
printf '11291 141;0\n' >&3
wait_taken_in 2 || fail "the first copy no longer reads its clients"
still_running "$first" || fail "first copy died"

start=$EPOCHREALTIME
close_match_window || fail "could not close the window"
wait_exit "$first" || fail "closing the window did not end the program"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS after closing, want 0"
echo "closing the window with 2 clients connected: exit 0 after $(seconds_since "$start") s"
read_to_end 3 "$WORK/received4" || fail "IPv4 client not closed"
read_to_end 4 "$WORK/received6" || fail "IPv6 client not closed"
[[ ! -s $WORK/received4 && ! -s $WORK/received6 ]] || fail "the server sent something"

# Restart at once: the closed connections' TIME_WAIT must not block the bind.
# A failed bind shows the error box instead, so wait for whichever comes.
listening_or_box() { listening || window_shown 'Application Error' "$third"; }
"$SERVER" 2>"$WORK/third.err" &
third=$!
wait_until "the restart to listen or show its error box" state_of_running "$third" listening_or_box ||
  fail "restart neither listened nor showed its error box: $(cat "$WORK/third.err")"
listening || fail "restart did not bind: $(cat "$WORK/third.err")"
wait_window 'Сервер' "$third" || fail "no window after restart"
start=$EPOCHREALTIME
close_match_window || fail "could not close the restarted window"
wait_exit "$third" || fail "restarted copy did not end"
[[ $EXIT_STATUS -eq 0 ]] || fail "restarted copy exit status $EXIT_STATUS"
echo "closing the restarted window: exit 0 after $(seconds_since "$start") s"
echo "lifecycle: ok"
