# Shared steps of the tests that run the Windows programs under wine64 (on
# top of tests/e2e/lib.sh, whose waits, namespace and Xvfb they use). Source
# it after lib.sh and begin_test: it makes a wine prefix inside the test's
# network namespace (wine's sockets belong to the prefix's wineserver, which
# must start in here), on an Xvfb of the test's own, and ends that
# wineserver with the test.
WINE_RUN=$E2E_DIR/../../tools/windows/wine_run.sh
export TANKDUEL_WINE_PREFIX=$WORK/wine-prefix
# The program's status comes back at once; the wineserver ends with the test.
export TANKDUEL_WINE_WAIT=0
export WINEDEBUG=-all
trap 'kill $(jobs -p) 2>/dev/null; WINEPREFIX=$TANKDUEL_WINE_PREFIX wineserver -k 2>/dev/null; rm -rf "$WORK"' EXIT
# The display first: the prefix's desktop process, started with the
# wineserver, is what every window of the programs needs.
start_xvfb
"$WINE_RUN" || fail "no wine prefix"

# The Unix process of a running Windows program (the newest of that path):
# signals go to it, as wine turns SIGINT into the console's Ctrl+C.
windows_pid() { # program.exe
  pgrep -n -f "^$1( |\$)"
}

# Sends SIGINT, as Ctrl+C, to the newest process of the program.
interrupt() { # program.exe
  local pid
  pid=$(windows_pid "$1") || return 1
  kill -INT "$pid"
}
