#!/usr/bin/env bash
# The real binary under Xvfb: it listens on 1234 over IPv4 and IPv6, a second
# copy reports the taken port in its error box and exits 1 once the box is
# dismissed, closing the window with clients connected exits 0 and closes
# their connections, and a restart right after that binds at once.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_private_network "$@"
SERVER=$1
TOOLS=$(cd "$(dirname "$0")/../../tools" && pwd)
start_xvfb
log=$(mktemp -d)

"$SERVER" 2>"$log/first.err" &
first=$!
wait_listening || fail "no IPv4 listener on 1234"
wait_listening 6 || fail "no IPv6 listener on 1234"
wait_window 'Сервер' || fail "no match window"

exec 3<>/dev/tcp/127.0.0.1/1234 || fail "IPv4 connect"
exec 4<>/dev/tcp/::1/1234 || fail "IPv6 connect"
printf '11290 140;0\n' >&3
printf '20100 100;0\n' >&4

"$SERVER" 2>"$log/second.err" &
second=$!
wait_window 'Application Error' || fail "no error box from the second copy"
# Dismiss it as a user would: focus the box, press Enter.
box=$(xdotool search --name '^Application Error$' | head -n 1)
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit "$second" 10 || fail "second copy still running after its box was dismissed"
[[ $EXIT_STATUS -eq 1 ]] || fail "second copy exit status $EXIT_STATUS, want 1"
grep -q '^Exception ECouldNotBindSocket in module tankduel-server at [0-9A-F]*\.$' "$log/second.err" ||
  fail "report line 1: $(cat "$log/second.err")"
grep -q '^Could not bind socket. Address and port are already in use.$' "$log/second.err" ||
  fail "report line 2: $(cat "$log/second.err")"

# The first copy goes on serving.
printf '11291 141;0\n' >&3
kill -0 "$first" || fail "first copy died"

/usr/bin/python3 "$TOOLS/x11_close_window.py" 'Сервер' || fail "could not close the window"
wait_exit "$first" 10 || fail "closing the window did not end the program"
[[ $EXIT_STATUS -eq 0 ]] || fail "exit status $EXIT_STATUS after closing, want 0"
[[ -z $(timeout 2 cat <&3) ]] || fail "the server sent something"
timeout 2 cat <&4 >/dev/null || fail "IPv6 client not closed"

# Restart at once: the closed connections' TIME_WAIT must not block the bind.
"$SERVER" 2>"$log/third.err" &
third=$!
wait_listening || fail "restart did not bind: $(cat "$log/third.err")"
wait_window 'Сервер' || fail "no window after restart"
/usr/bin/python3 "$TOOLS/x11_close_window.py" 'Сервер' || fail "could not close the restarted window"
wait_exit "$third" 10 || fail "restarted copy did not end"
[[ $EXIT_STATUS -eq 0 ]] || fail "restarted copy exit status $EXIT_STATUS"
echo "lifecycle: ok"
