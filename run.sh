#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the server window.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh run tankduel-server >/dev/null
exec build/tankduel-server "$@"
