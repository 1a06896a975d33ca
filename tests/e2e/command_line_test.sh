#!/usr/bin/env bash
# --help and --version as the first argument of both real programs: what they
# print, exit status 0 and nothing else done. Neither looks for a display (with
# none set, the offscreen notice never shows) nor listens (port 1234 is held
# meanwhile, so a server that tried would report it and exit 1). An answer
# that cannot be written exits 1. Any other argument leaves the server
# starting as ever: it listens, prints nothing and ends with status 0 on
# SIGTERM.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $BUILD/CMakeCache.txt"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

"$FEED" listen --port 1234 >/dev/null 2>"$WORK/holder.err" &
holder=$!
wait_listening 4 "$holder" && wait_listening 6 "$holder" || fail "could not hold port 1234: $(cat "$WORK/holder.err")"

# program | arguments | what standard output starts with (its first line for help)
rows=(
  "server|--version|tankduel-server $version"
  "server|--version --help|tankduel-server $version"
  "server|--version and more|tankduel-server $version"
  "server|--help|Usage: tankduel-server [--help | --version]"
  "server|--help --version|Usage: tankduel-server [--help | --version]"
  "feed|--version|tankduel-feed $version"
  "feed|--help|Usage: tankduel-feed [--host H] [--port P] [--decimal C] MODE [options]"
)
for row in "${rows[@]}"; do
  IFS='|' read -r program arguments first <<<"$row"
  binary=$SERVER
  [[ $program == feed ]] && binary=$FEED
  # shellcheck disable=SC2086 # the arguments are words
  "${no_display[@]}" "$binary" $arguments >"$WORK/out" 2>"$WORK/err"
  status=$?
  ((status == 0)) || fail "$program $arguments: exit status $status: $(cat "$WORK/err")"
  [[ ! -s $WORK/err ]] || fail "$program $arguments: standard error: $(cat "$WORK/err")"
  [[ $(head -n 1 "$WORK/out") == "$first" ]] || fail "$program $arguments: printed $(cat "$WORK/out")"
  [[ $arguments == --version* && $(wc -l <"$WORK/out") -ne 1 ]] && fail "$program $arguments: printed $(cat "$WORK/out")"
done
help=$("${no_display[@]}" "$SERVER" --help)
for words in 'takes no other' 'arguments (any other is ignored)' "Qt's own options" 'man 6 tankduel-server' '--version'; do
  grep -qF -- "$words" <<<"$help" || fail "the server's help does not say '$words': $help"
done
# The feed's --help in the user's language, the locale variables by
# gettext's rule (the locales need not be installed); the server's stays.
# variables | the feed's first line
locales=(
  "LANG=ru_RU.UTF-8|Запуск: tankduel-feed [--host H] [--port P] [--decimal C] РЕЖИМ [параметры]"
  "LC_ALL=de_DE.UTF-8 LANG=ru_RU.UTF-8|Aufruf: tankduel-feed [--host H] [--port P] [--decimal C] MODUS [Optionen]"
  "LC_MESSAGES=fr_FR.UTF-8|Utilisation : tankduel-feed [--host H] [--port P] [--decimal C] MODE [options]"
  "LANGUAGE=xx:de LANG=fr_FR.UTF-8|Aufruf: tankduel-feed [--host H] [--port P] [--decimal C] MODUS [Optionen]"
  "LANGUAGE=ru LC_ALL=C|Usage: tankduel-feed [--host H] [--port P] [--decimal C] MODE [options]"
  "LANG=xx_YY.UTF-8|Usage: tankduel-feed [--host H] [--port P] [--decimal C] MODE [options]"
)
for row in "${locales[@]}"; do
  IFS='|' read -r variables first <<<"$row"
  first=$(printf '%b' "$first")
  # shellcheck disable=SC2086 # the variables are words
  feed_first=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $variables "${no_display[@]}" "$FEED" --help | head -n 1)
  [[ $feed_first == "$first" ]] || fail "$variables: the feed's help begins: $feed_first"
  # shellcheck disable=SC2086
  server_first=$(env -u LANGUAGE $variables "${no_display[@]}" "$SERVER" --help | head -n 1)
  [[ $server_first == 'Usage: tankduel-server [--help | --version]' ]] || fail "$variables: the server's help: $server_first"
done
still_running "$holder" || fail "the port holder ended"

for arguments in --help --version; do
  "${no_display[@]}" "$SERVER" $arguments >/dev/full 2>"$WORK/err"
  status=$?
  ((status == 1)) || fail "server $arguments to a full disk: exit status $status"
  [[ $(cat "$WORK/err") == 'tankduel-server: cannot write to standard output' ]] ||
    fail "server $arguments to a full disk: $(cat "$WORK/err")"
done
echo "command line: ${#rows[@]} answers, none with a display or a socket"

kill -TERM "$holder"
wait_exit "$holder" || fail "the port holder did not end"
# Anything else, even --help or --version later on, is the server as ever.
for arguments in -h --helpme 'version' '--foo --version' '-v --help'; do
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=offscreen "$SERVER" $arguments >"$WORK/out" 2>"$WORK/err" &
  server=$!
  wait_listening 4 "$server" || fail "server $arguments: not listening: $(cat "$WORK/err")"
  kill -TERM "$server"
  wait_exit "$server" || fail "server $arguments did not end on SIGTERM"
  ((EXIT_STATUS == 0)) || fail "server $arguments: exit status $EXIT_STATUS"
  [[ ! -s $WORK/out ]] || fail "server $arguments printed: $(cat "$WORK/out")"
done
echo "command line: ok"
