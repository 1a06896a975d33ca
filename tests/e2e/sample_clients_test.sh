#!/usr/bin/env bash
# The samples of docs/examples as a client writer uses them. The Python
# client and the C client (compiled here with the system's cc, warnings as
# errors) against tankduel-feed listen on a free port, over IPv4 and IPv6:
# each sends the same lines, scores one hit, parks its shell right after it
# and ends in order. Then against the real server (offscreen, with a comma
# locale and the connection log on) at their default host and port, and the
# sample lines file replayed: an orderly end with 1 hits each, 2 for the
# file. tankduel-feed check on that file gives the hits the protocol page
# states for it, and nothing closes. Every check example the page and the
# README quote (`$ printf '...' | tankduel-feed check ...` in a code block),
# pasted into a shell, prints the lines quoted under it; both state check's
# statuses for its lines in the same words.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
EXAMPLES=$(cd "$E2E_DIR/../../docs/examples" && pwd)
PAGE=$EXAMPLES/../protocol.md
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
command -v cc >/dev/null || fail "no cc (tools/setup.sh test installs build-essential)"
export LC_ALL=C
only_own_qt_logging

has_lines() { # file pattern count pid
  (($(grep -c -- "$2" "$1" 2>/dev/null) >= $3)) && return 0
  still_running "$4" || return 2
  return 1
}

cc -std=c99 -pedantic -O2 -Wall -Wextra -Werror -o "$WORK/client" "$EXAMPLES/client.c" 2>"$WORK/cc.err" ||
  fail "the C client does not compile without a warning: $(cat "$WORK/cc.err")"
[[ -x $EXAMPLES/client.py ]] || fail "client.py is not executable"

# --- the sample lines file under check ------------------------------------------
"$FEED" check "$EXAMPLES/duel.txt" >"$WORK/check.out" 2>&1
status=$?
((status == 0)) || fail "check gave status $status: $(tail -n 3 "$WORK/check.out")"
! grep -q 'ignored\|closes' "$WORK/check.out" || fail "duel.txt holds a line that is not applied: $(cat "$WORK/check.out")"
hits=$(grep ': hit, ' "$WORK/check.out")
[[ $hits == "31: red shell to (288, 136), angle 90: hit, red 1"$'\n'"54: blue shell to (66, 135), angle -90: hit, blue 1" ]] ||
  fail "duel.txt scores otherwise:"$'\n'"$hits"
while read -r line; do
  grep -qF -- "$line" "$PAGE" || fail "the protocol page does not quote: $line"
done <<<"$hits"

# --- the check examples of the page and the README, as a reader pastes them ---------
README=$(cd "$E2E_DIR/../.." && pwd)/README.md
mkdir -p "$WORK/bin" "$WORK/paste/build"
ln -sf "$FEED" "$WORK/bin/tankduel-feed"
ln -sf "$FEED" "$WORK/paste/build/tankduel-feed" # the README's build/tankduel-feed
# Each example as its command line, then the lines under it, NUL-terminated;
# a block's indentation (in a list item) is not part of its lines.
examples_in() { # file
  python3 - "$1" <<'PY'
import re, sys
inside, taking, indent, text = False, False, 0, []
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    fence = re.match(r"( *)```", line)
    if fence:
        if inside and taking:
            sys.stdout.write("\n".join(text) + "\0")
        inside, taking, indent = not inside, False, len(fence.group(1))
        continue
    if not inside:
        continue
    if line[:indent].strip() == "":
        line = line[indent:]
    if not taking and re.match(r"\$ printf .*tankduel-feed check", line):
        taking, text = True, [line]
    elif taking:
        text.append(line)
PY
}
pasteable='^\$ printf '"'"'[^'"'"']*'"'"' \| (build/)?tankduel-feed check( --json| --decimal [.,])*(; echo "exit status \$\?")?$'
for doc in "$PAGE" "$README"; do
  examples=0
  while IFS= read -r -d '' example; do
    command=${example%%$'\n'*}
    want=${example#*$'\n'}
    [[ $command =~ $pasteable ]] || fail "${doc##*/} quotes a check example this test cannot run: $command"
    got=$(cd "$WORK/paste" && PATH="$WORK/bin:$PATH" LC_ALL=C.UTF-8 bash -c "${command#\$ }" 2>&1)
    [[ $got == "$want" ]] || fail "${doc##*/}: $command"$'\n'"printed:"$'\n'"$got"$'\n'"not:"$'\n'"$want"
    examples=$((examples + 1))
  done < <(examples_in "$doc")
  ((examples > 0)) || fail "found no check example in ${doc##*/}"
  echo "${doc##*/}: $examples check examples print what they quote"
done
statuses='exits 0 when nothing closes the connection, 1 when a line does or the input ends inside a line'
for doc in "$PAGE" "$README"; do
  tr -s ' \n' '  ' <"$doc" | grep -qF -- "$statuses" || fail "${doc##*/} does not say: check $statuses"
done

# --- both clients against listen ---------------------------------------------------
"$FEED" listen --port 0 >"$WORK/listen.out" 2>"$WORK/listen.err" &
LISTEN=$!
wait_until "listen's first line" has_line "$WORK/listen.out" '^listening on' "$LISTEN" ||
  fail "listen did not start: $(cat "$WORK/listen.err")"
PORT=$(sed -n '1s/^listening on 0\.0\.0\.0:\([0-9]*\).*/\1/p' "$WORK/listen.out")

"$EXAMPLES/client.py" 127.0.0.1 "$PORT" >"$WORK/python.out" 2>&1 || fail "client.py failed: $(cat "$WORK/python.out")"
wait_until "client.py's end" has_line "$WORK/listen.out" '^127\.0\.0\.1:[0-9]*: ' "$LISTEN" ||
  fail "no end line for client.py: $(cat "$WORK/listen.out")"
"$WORK/client" ::1 "$PORT" >"$WORK/c.out" 2>&1 || fail "the C client failed: $(cat "$WORK/c.out")"
wait_until "the C client's end" has_line "$WORK/listen.out" '^\[::1\]:[0-9]*: ' "$LISTEN" ||
  fail "no end line for the C client: $(cat "$WORK/listen.out")"
[[ ! -s $WORK/python.out && ! -s $WORK/c.out ]] || fail "a client wrote: $(cat "$WORK/python.out" "$WORK/c.out")"

# One peer's verdicts: one hit, the shell parked by the next and last line,
# and an orderly end with nothing ignored.
verdicts_of() { # peer pattern, side's count at the hit
  local got
  got=$(sed -n "s/^$1:[0-9]* //p" "$WORK/listen.out")
  [[ $(grep -c ': hit, ' <<<"$got") -eq 1 ]] || fail "$1 scored other than once:"$'\n'"$got"
  [[ $(grep -A 1 ': hit, ' <<<"$got" | tail -n 1) == *": red shell to (-100, -100), angle 90" &&
    $(tail -n 1 <<<"$got") == *": red shell to (-100, -100), angle 90" ]] ||
    fail "$1 did not park its shell right after the hit:"$'\n'"$got"
  grep -qx "$1:[0-9]*: ended: client closed; [0-9]* applied, 0 ignored, 1 hits" "$WORK/listen.out" ||
    fail "$1 did not end in order: $(grep "^$1:[0-9]*: " "$WORK/listen.out")"
  sed "s/: hit, red $2\$/: hit/" <<<"$got"
}
python_lines=$(verdicts_of '127\.0\.0\.1' 1) || exit 1
c_lines=$(verdicts_of '\[::1\]' 2) || exit 1
[[ $python_lines == "$c_lines" ]] || fail "the two clients sent other lines:"$'\n'"$(diff <(echo "$python_lines") <(echo "$c_lines"))"
grep ': hit' <<<"$python_lines" | sed 's/^/listen: /'
kill -TERM "$LISTEN"
wait_exit "$LISTEN" || fail "listen did not end on SIGTERM"

# --- the real server, a comma locale: whole numbers read all the same ---------------
LC_ALL=de_DE.UTF-8 QT_LOGGING_RULES='tankduel.connections=true' start_server server offscreen
ends=': ended: \|: closed at \|: dropped: '
"$EXAMPLES/client.py" || fail "client.py against the server failed"
wait_until "client.py's end" has_lines "$WORK/server.err" "$ends" 1 "$SERVER_PID" || fail "no end line for client.py"
"$WORK/client" || fail "the C client against the server failed"
wait_until "the C client's end" has_lines "$WORK/server.err" "$ends" 2 "$SERVER_PID" || fail "no end line for the C client"
"$FEED" replay "$EXAMPLES/duel.txt" --rate 0 >"$WORK/replay.out" 2>&1 || fail "replay failed: $(cat "$WORK/replay.out")"
wait_until "the replay's end" has_lines "$WORK/server.err" "$ends" 3 "$SERVER_PID" || fail "no end line for the replay"
kill -TERM "$SERVER_PID"
wait_exit "$SERVER_PID" || fail "SIGTERM did not end the server"
((EXIT_STATUS == 0)) || fail "exit status $EXIT_STATUS after SIGTERM"
got=$(sed -E 's/^(tankduel\.connections: )(127\.0\.0\.1|\[::1\]):[0-9]+:/\1PEER:/; s/; [0-9]+ applied/; N applied/' "$WORK/server.err")
want="tankduel.connections: listening on 0.0.0.0:1234, [::]:1234; decimal symbol ',' (from de_DE.UTF-8)
tankduel.connections: PEER: ended: client closed; N applied, 0 ignored, 1 hits
tankduel.connections: PEER: ended: client closed; N applied, 0 ignored, 1 hits
tankduel.connections: PEER: ended: client closed; N applied, 0 ignored, 2 hits"
[[ $got == "$want" ]] || fail "the server's log read:"$'\n'"$(cat "$WORK/server.err")"$'\n'"not:"$'\n'"$want"
sed 's/^/server: /' "$WORK/server.err"
echo "sample clients: ok"
