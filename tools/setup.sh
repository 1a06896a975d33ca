#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing (as root), then configures
# and builds into build/.
# Usage: tools/setup.sh run|test [cmake build targets...]
#   run:  what building and running the programs needs
#   test: that and what the tests need (Xvfb and its keyboard layouts, clang's fuzzer,
#         a comma locale, an SVG renderer for the icon, the Debian package build and its
#         checkers and autopkgtest, the manual page checker...)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}
shift || true

packages=(
  cmake g++ make
  qt6-base-dev qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev libxcb1-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libfast-float-dev libsdl2-dev
  nlohmann-json3-dev
  gettext appstream
)
if [[ $mode == test ]]; then
  packages+=(
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool x11-utils x11-xkb-utils xkb-data imagemagick librsvg2-bin python3 python3-xlib
    locales iproute2 util-linux procps
    desktop-file-utils file git
    build-essential dpkg-dev debhelper lintian appstream man-db autopkgtest
  )
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: these Debian packages are missing; run as root to install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A comma-decimal locale for the tests of the regional decimal separator.
if [[ $mode == test ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [[ $(id -u) -eq 0 ]]; then
    sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  fi
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" ${1:+--target "$@"}
