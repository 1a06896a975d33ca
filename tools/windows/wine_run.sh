#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own wine prefix, made
# once in the cache, and waits for that prefix's wineserver to end.
#
# Usage: tools/windows/wine_run.sh PROGRAM.exe [arguments...]
#   exits with the program's status; without a program, only sets wine up
# Variables:
#   TANKDUEL_WINE_PREFIX  wine prefix (default: the cache folder below); one
#                         prefix per network namespace (see below)
#   TANKDUEL_WINDOWS_QT   Qt prefix whose bin/ is searched for DLLs, so that a
#                         program runs from its build folder without copying them
#   TANKDUEL_CACHE        cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tankduel)
#   TANKDUEL_WINE_OWN_DLLS=1  find no DLLs outside the program's folder (a release)
#   TANKDUEL_WINE_WAIT=0  return when the program ends, leaving the wineserver
#                         to end by itself 3 s after its last program (CTest's
#                         runs, which would each wait those 3 s otherwise)
#
# Wine's sockets are made by the wineserver, so a program runs in the network
# namespace of the wineserver that its prefix already has, not its own: a test
# in `unshare -n` uses a prefix no process outside uses (copy the made one).
# Without DISPLAY the program runs on a private Xvfb (xvfb-run).
set -euo pipefail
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
# Made once, under a lock: test discovery may start two programs at once.
if [[ ! -f $WINEPREFIX/tankduel-prefix.stamp ]]; then
  mkdir -p "$WINEPREFIX"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $WINEPREFIX/tankduel-prefix.stamp ]]; then
    echo "wine_run: making the wine prefix $WINEPREFIX" >&2
    wine wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/tankduel-prefix.stamp"
  fi
  exec 9>&-
fi
[[ $# -ge 1 ]] || exit 0
# Programs run from their build folder: their DLLs are found through WINEPATH
# (Qt's bin/, where Qt also finds its plugins, and the mingw runtime).
qt=${TANKDUEL_WINDOWS_QT:-}
if [[ -z $qt ]]; then
  # The newest finished build (its stamp is written last).
  qt=$(find "$cache" -mindepth 2 -maxdepth 2 -path '*/windows-qt-*/tankduel-qt.stamp' 2>/dev/null | sort -V | tail -n1)
  qt=${qt%/tankduel-qt.stamp}
fi
dll_dirs=(/usr/x86_64-w64-mingw32/lib)
if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  dll_dirs+=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")")
fi
[[ -n $qt && -d $qt/bin ]] && dll_dirs+=("$qt/bin")
# A release folder carries its own DLLs: with TANKDUEL_WINE_OWN_DLLS=1 none
# are added, so that one it lacks shows.
[[ ${TANKDUEL_WINE_OWN_DLLS:-0} == 1 ]] && dll_dirs=()
for dir in "${dll_dirs[@]}"; do
  # Wine maps / to drive Z:.
  dir="Z:${dir//\//\\}"
  WINEPATH="$dir${WINEPATH:+;$WINEPATH}"
done
export WINEPATH

# Wine hides the host's QT_* variables from Windows programs (they are the
# host Qt's), and passes WINEQT_* on as QT_*: the ones given here reach the
# program (QT_QPA_PLATFORM, QT_LOGGING_RULES, QT_FORCE_STDERR_LOGGING).
for name in "${!QT_@}"; do
  export "WINE$name=${!name}"
done

# The wineserver, and the services the first program starts, outlive the
# program: started here, they hold no pipe of the caller's open (CTest would
# wait for them to close it).
wineserver </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

run=(wine "$@")
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?
# Let the prefix's services (and its wineserver) end, so that nothing is
# left running; kill them if they hang.
if [[ ${TANKDUEL_WINE_WAIT:-1} != 0 ]]; then
  timeout 60 wineserver -w || wineserver -k || true
fi
exit "$status"
