#!/usr/bin/env bash
# Copies Windows programs and every DLL they load that is not part of Windows
# (Qt, its plugins, the mingw runtime) into one folder, as a release needs it.
#
# Usage: tools/windows/deploy.sh DEST PROGRAM.exe...
# Variables:
#   TANKDUEL_WINDOWS_QT  Qt prefix (default: the newest one under the cache)
#   TANKDUEL_CACHE       cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tankduel)
#   STRIP=0              keep the debugging symbols (stripped, a Qt Widgets
#                        program's folder is 27 MB instead of 61 MB)
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 DEST PROGRAM.exe..." >&2
  exit 2
fi
dest=$1
shift
cache=${TANKDUEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankduel}
qt=${TANKDUEL_WINDOWS_QT:-}
if [[ -z $qt ]]; then
  # The newest finished build (its stamp is written last).
  qt=$(find "$cache" -mindepth 2 -maxdepth 2 -path '*/windows-qt-*/tankduel-qt.stamp' 2>/dev/null | sort -V | tail -n1)
  qt=${qt%/tankduel-qt.stamp}
fi
[[ -d $qt/bin ]] || { echo "deploy: no Windows Qt (run tools/windows/make_qt.sh)" >&2; exit 1; }
triplet=x86_64-w64-mingw32
search=("$qt/bin" "$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")" "/usr/$triplet/lib")

mkdir -p "$dest"
declare -A done_dlls=()
# Copies what FILE imports, found in the search folders; a name found nowhere
# there is one of Windows' own DLLs.
copy_imports() {
  local name found dir
  while read -r name; do
    [[ -n ${done_dlls[${name,,}]:-} ]] && continue
    done_dlls[${name,,}]=1
    found=
    for dir in "${search[@]}"; do
      found=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)
      [[ -n $found ]] && break
    done
    [[ -n $found ]] || continue
    cp "$found" "$dest/"
    copy_imports "$found"
  done < <("$triplet-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p')
}
for program in "$@"; do
  cp "$program" "$dest/"
  copy_imports "$program"
done
# Plugins Qt loads by itself: the platform, and the native widget style;
# the offscreen platform too, which the server a play window starts runs on.
if [[ -n ${done_dlls[qt6gui.dll]:-} ]]; then
  mkdir -p "$dest/platforms"
  for platform in qwindows qoffscreen; do
    cp "$qt/plugins/platforms/$platform.dll" "$dest/platforms/"
    copy_imports "$qt/plugins/platforms/$platform.dll"
  done
fi
if [[ -n ${done_dlls[qt6widgets.dll]:-} && -f $qt/plugins/styles/qwindowsvistastyle.dll ]]; then
  mkdir -p "$dest/styles"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dest/styles/"
fi
if [[ ${STRIP:-1} != 0 ]]; then
  find "$dest" -type f \( -iname '*.dll' -o -iname '*.exe' \) -exec "$triplet-strip" --strip-unneeded {} +
fi
