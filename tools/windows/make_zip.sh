#!/usr/bin/env bash
# The Windows release zip: both programs with the Qt DLLs and platform plugin
# they load and the mingw runtime (tools/windows/deploy.sh), the licences
# (the project's, Qt's LGPL and GPL with where Qt's source comes from, the
# runtime's), the protocol page and the sample clients and lines.
#
# Usage: tools/windows/make_zip.sh BUILD_FOLDER OUTPUT_FOLDER
#   prints the zip's path as its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^project(tankduel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=tankduel-$version-windows-x86_64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/licences" "$stage/docs/examples"

"$here/deploy.sh" "$stage" "$build/tankduel-server.exe" "$build/tankduel-feed.exe"

cache=${TANKDUEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankduel}
qt=${TANKDUEL_WINDOWS_QT:-$(dirname "$(find "$cache" -mindepth 2 -maxdepth 2 -path '*/windows-qt-*/tankduel-qt.stamp' | sort -V | tail -n1)")}
source_line=$(sed -n 's/^source: //p' "$qt/tankduel-qt.stamp")
dsc=$(basename "$(ls "$qt"/source/*.dsc)")
package_version=${dsc#qt6-base_}
package_version=${package_version%.dsc}

cp "$root/LICENSE" "$stage/licences/tankduel-LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licences/Qt-LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licences/Qt-GPL-3.txt"
cp "$qt"/source/*.dsc "$stage/licences/"
cat >"$stage/licences/Qt-SOURCE.txt" <<TEXT
The Qt DLLs and plugins here (Qt6Core, Qt6Gui, Qt6Widgets, Qt6Network,
platforms/qwindows, platforms/qoffscreen, styles/qwindowsvistastyle) are Qt $(cut -d- -f1 <<<"$package_version" | cut -d+ -f1),
used under the GNU Lesser General Public License version 3 (Qt-LGPL-3.txt,
which builds on Qt-GPL-3.txt). They were built unchanged, as shared
libraries, for mingw-w64 from Debian's source package:

  $source_line

(its description file, $dsc, is beside this text). Its source is at
  https://deb.debian.org/debian/pool/main/q/qt6-base/
  https://snapshot.debian.org/package/qt6-base/$package_version/
or, on Debian 12: apt-get source qt6-base=$package_version
The recipe that built them is tools/windows/make_qt.sh in tankduel's source.
You may replace the DLLs with your own build of the same Qt version.
TEXT
# The mingw-w64 runtime: libstdc++ and libgcc (GPL 3 with the GCC runtime
# library exception), winpthreads (MIT-style).
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/mingw-gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-copyright.txt"

cp "$root/docs/protocol.md" "$stage/docs/"
cp "$root"/docs/examples/* "$stage/docs/examples/"
cat >"$stage/README.txt" <<TEXT
tankduel $version for Windows (x86_64)

tankduel-server.exe   the server: its window shows the match; clients send
                      position lines to TCP port 1234 (docs/protocol.md)
tankduel-feed.exe     the command-line client: demo, replay, bench, check,
                      listen, play, watch (tankduel-feed --help)

Unzip anywhere and start tankduel-server.exe. Windows' firewall asks once
whether it may take connections: allow private networks for players on
your own network. Ctrl+C in its console window, or closing that console,
ends it as closing the match window does.
TEXT

(cd "$out" && python3 -m zipfile -c "$name.zip" "$name")
echo "$out/$name.zip"
