#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own wine prefix, made
# once in the cache, and waits for that prefix's wineserver to end.
#
# Usage: tools/windows/wine_run.sh PROGRAM.exe [arguments...]
#   exits with the program's status
# Variables:
#   TANKDUEL_WINE_PREFIX  wine prefix (default: the cache folder below); one
#                         prefix per network namespace (see below)
#   TANKDUEL_WINDOWS_QT   Qt prefix whose bin/ is searched for DLLs, so that a
#                         program runs from its build folder without copying them
#   TANKDUEL_CACHE        cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tankduel)
#
# Wine's sockets are made by the wineserver, so a program runs in the network
# namespace of the wineserver that its prefix already has, not its own: a test
# in `unshare -n` uses a prefix no process outside uses (copy the made one).
# Without DISPLAY the program runs on a private Xvfb (xvfb-run).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${TANKDUEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankduel}
export WINEPREFIX=${TANKDUEL_WINE_PREFIX:-$cache/wine64-prefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing is downloaded, and no dialog waits for a click.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

packages=(
  wine wine64 fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxcomposite1 libxinerama1 libxxf86vm1
  libgnutls30 libgl1 xvfb xauth
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "wine_run: these Debian packages are missing; run as root to install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "wine_run: installing ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine refuses a prefix that another user owns (a root-made one for a user too).
if [[ ! -f $WINEPREFIX/tankduel-prefix.stamp ]]; then
  echo "wine_run: making the wine prefix $WINEPREFIX" >&2
  mkdir -p "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/tankduel-prefix.stamp"
fi

if [[ $# -lt 1 ]]; then
  echo "usage: $0 PROGRAM.exe [arguments...]" >&2
  exit 2
fi
qt=${TANKDUEL_WINDOWS_QT:-}
if [[ -z $qt ]]; then
  qt=$(ls -d "$cache"/windows-qt-*/ 2>/dev/null | sort -V | tail -n1)
  qt=${qt%/}
fi
if [[ -n $qt && -d $qt/bin ]]; then
  # Qt finds its plugins relative to Qt6Core.dll, so bin/ is enough.
  # Wine maps / to drive Z:.
  export WINEPATH="Z:${qt//\//\\}\\bin${WINEPATH:+;$WINEPATH}"
fi

run=(wine "$@")
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?
# Let the prefix's services (and its wineserver) end, so that nothing is
# left running; kill them if they hang.
timeout 60 wineserver -w || wineserver -k || true
exit "$status"
