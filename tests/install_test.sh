#!/usr/bin/env bash
# Checks what installing gives. Usage: install_test.sh tree|package BUILD_DIR
#   tree:    cmake --install into a scratch prefix
#   package: cpack -G DEB, then dpkg -x into a scratch root
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
  tree)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    ;;
  package)
    (cd "$scratch" && cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >/dev/null)
    deb=$(ls "$scratch"/out/*.deb) || fail "no package made"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins; do
      [[ $depends == *"$library"* ]] || fail "package does not depend on $library: $depends"
    done
    dpkg -x "$deb" "$scratch"
    ;;
  *) fail "usage: $0 tree|package BUILD_DIR" ;;
esac

root=$scratch/usr
for file in bin/tankduel-server bin/tankduel-feed; do
  [[ -x $root/$file ]] || fail "$file missing or not executable"
done
desktop=$root/share/applications/tankduel-server.desktop
[[ -f $desktop ]] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=tankduel-server' "$desktop" || fail "desktop entry runs something else"
icon=$root/share/icons/hicolor/96x96/apps/tankduel-server.png
[[ $(file -b "$icon") == 'PNG image data, 96 x 96'* ]] || fail "icon missing or not 96x96"
"$root/bin/tankduel-feed" --help >/dev/null || fail "installed feed client does not run"
echo "install $mode: ok"
