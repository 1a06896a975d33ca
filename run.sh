#!/usr/bin/env bash
# Sets up what is missing, builds the server and tankduel-feed (its client for
# trying it out, and for a duel on the keyboard), and starts the server window.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh run tankduel-server tankduel-feed >/dev/null
exec build/tankduel-server "$@"
