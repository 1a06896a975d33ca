#!/usr/bin/env bash
# Builds Qt 6 for Windows (x86_64, mingw-w64 with posix threads) once, from
# Debian's own qt6-base source package, into a cache folder outside the tree.
# A finished build is reused: its stamp file is written only after a
# successful install, and records the recipe it was built with.
# (Named make_*: the source package leaves every build* file out.)
#
# Usage: tools/windows/make_qt.sh
#   prints the Qt prefix as its last line of standard output (logs go to stderr)
# Variables:
#   TANKDUEL_WINDOWS_QT  install prefix (default: the cache folder below)
#   TANKDUEL_CACHE       cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tankduel)
#   JOBS                 parallel compile jobs (default: 2)
#   NICE                 niceness of configure and build (default: 19)
#   KEEP_WORK=1          keep the source and build folders after a success
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-2}
niceness=${NICE:-19}
log() { echo "make_qt: $*" >&2; }

# Writes a deb-src entry copied from the deb entry of that mirror and suite,
# with the same options (such as Signed-By, which apt wants identical).
add_source_entry() {
  local uri=$1 suite=$2 component=$3 file
  local deb822=/etc/apt/sources.list.d/tankduel-qt6-base-src.sources
  local oneline=/etc/apt/sources.list.d/tankduel-qt6-base-src.list
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v RS= -v uri="${uri%/}" -v suite="$suite" -v comp="$component" '
      {
        types = uris = suites = ""
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Types:/) types = " " lines[i] " "
          if (lines[i] ~ /^URIs:/) uris = " " lines[i] " "
          if (lines[i] ~ /^Suites:/) suites = " " lines[i] " "
        }
        if (types !~ / deb / || suites !~ " " suite " ") next
        if (index(uris, " " uri " ") == 0 && index(uris, " " uri "/ ") == 0) next
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) print "Types: deb-src"
          else if (lines[i] ~ /^URIs:/) print "URIs: " uri
          else if (lines[i] ~ /^Suites:/) print "Suites: " suite
          else if (lines[i] ~ /^Components:/) print "Components: " comp
          else print lines[i]
        }
        exit
      }' "$file" >"$deb822"
    [[ -s $deb822 ]] && break
    rm -f "$deb822"
  done
  if [[ ! -f $deb822 ]]; then
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v uri="${uri%/}" -v suite="$suite" -v comp="$component" '
        $1 == "deb" {
          options = ""; i = 2
          if ($2 ~ /^\[/) { while ($i !~ /\]$/) options = options $(i++) " "; options = options $(i++) " " }
          u = $i; sub(/\/$/, "", u)
          if (u == uri && $(i + 1) == suite) { print "deb-src " options $i " " suite " " comp; exit }
        }' >"$oneline"
    [[ -s $oneline ]] || { rm -f "$oneline"; log "no deb entry for $uri $suite to copy"; return 1; }
  fi
  if ! apt-get update -qq; then
    rm -f "$deb822" "$oneline"
    log "apt rejected the source entry; removed it"
    return 1
  fi
}

# The host tools (moc, rcc, uic, syncqt) come from Debian's Qt, which must be
# the same version as the source, so that package is installed first.
packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build perl dpkg-dev xz-utils
  qt6-base-dev qt6-base-dev-tools
)
declare -A seconds=()
stage_start=$SECONDS
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    log "these Debian packages are missing; run as root to install them: ${missing[*]}"
    exit 1
  fi
  log "installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
seconds[apt]=$((SECONDS - stage_start))

source_package=$(dpkg-query -W -f='${source:Package}' qt6-base-dev)
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${source_version%%[+-]*}
qt_version=${qt_version#*:}
cache=${TANKDUEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankduel}
prefix=${TANKDUEL_WINDOWS_QT:-$cache/windows-qt-$qt_version}
work=$prefix.work
stamp=$prefix/tankduel-qt.stamp

# Everything that shapes the result: a change here rebuilds.
configure_options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_testlib=OFF
  # No TLS backend: the programs speak plain TCP, and no OpenSSL exists for mingw here.
  -DFEATURE_openssl=OFF
  -DFEATURE_schannel=OFF
  # Debian's source lacks the wintab.h that tablet events need.
  -DFEATURE_tabletevent=OFF
  # The 6.4 windows platform plugin does not build without OpenGL; dynamic
  # loading needs no GL library at link or run time.
  -DINPUT_opengl=dynamic
  -DFEATURE_vulkan=OFF
  -DFEATURE_icu=OFF
  # Plugins no program loads: the JPEG, GIF and ICO readers (the icons are
  # PNG), TUIO touch. (Direct2D's platform plugin stays: in 6.4 the same
  # feature gates the DirectWrite font engine that the windows one uses.)
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_tuiotouch=OFF
  # Qt's own copy, even where libz-mingw-w64-dev (wine pulls in its DLL) is installed.
  -DFEATURE_system_zlib=OFF
)
recipe="$source_package $source_version mingw-posix ${configure_options[*]}"

if [[ -f $stamp ]] && [[ $(sed -n 's/^recipe: //p' "$stamp") == "$recipe" ]]; then
  log "reusing $prefix"
  echo "$prefix"
  exit 0
fi
log "building Qt $qt_version for Windows into $prefix (work folder $work)"
rm -rf "$prefix"
mkdir -p "$work"

# Source: only Debian's package, through a deb-src entry for the same mirror
# and suite that the installed qt6-base-dev came from.
stage_start=$SECONDS
if [[ ! -f $work/source.done ]]; then
  if ! apt-get source --print-uris -qq "$source_package=$source_version" 2>/dev/null | grep -q "\.dsc'"; then
    origin=$(apt-cache madison qt6-base-dev | awk -F' [|] ' -v v="$source_version" '$2 == v && $3 ~ / Packages$/ { print $3; exit }')
    if [[ -z $origin ]]; then
      log "no mirror lists qt6-base-dev $source_version; cannot add its source entry"
      exit 1
    fi
    read -r uri suite_component _ <<<"$origin"
    suite=${suite_component%%/*}
    component=${suite_component#*/}
    if [[ $(id -u) -ne 0 ]]; then
      log "apt has no source entry for $source_package; as root this adds: deb-src $uri $suite $component"
      exit 1
    fi
    log "adding deb-src $uri $suite $component"
    add_source_entry "$uri" "$suite" "$component"
  fi
  rm -rf "$work/source"
  mkdir -p "$work/source"
  (cd "$work/source" && apt-get source -qq "$source_package=$source_version" >&2)
  touch "$work/source.done"
fi
src_dir=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name "$source_package-*" | head -n1)
seconds[source]=$((SECONDS - stage_start))

stage_start=$SECONDS
rm -rf "$work/build"
nice -n "$niceness" cmake -S "$src_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
  -DTANKDUEL_WINDOWS_QT=NONE \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${configure_options[@]}" >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  log "configure failed; the whole log is $work/configure.log"
  exit 1
}
seconds[configure]=$((SECONDS - stage_start))

stage_start=$SECONDS
nice -n "$niceness" cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
  grep -m 20 -B 2 -A 8 -E 'error:|FAILED:' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
  log "build failed; the whole log is $work/build.log"
  exit 1
}
seconds[build]=$((SECONDS - stage_start))

stage_start=$SECONDS
cmake --install "$work/build" >"$work/install.log" 2>&1
# Where the source came from, for the LGPL notice of a release.
mkdir -p "$prefix/source"
cp "$work"/source/*.dsc "$prefix/source/"
seconds[install]=$((SECONDS - stage_start))

{
  echo "recipe: $recipe"
  echo "source: Debian source package $source_package $source_version ($(basename "$work"/source/*.dsc))"
  echo "built: $(date -u +%Y-%m-%dT%H:%M:%SZ) on $(nproc) cores, jobs $jobs, nice $niceness"
  for stage in apt source configure build install; do
    echo "seconds $stage: ${seconds[$stage]}"
  done
} >"$stamp.new"
mv "$stamp.new" "$stamp"
[[ ${KEEP_WORK:-0} == 1 ]] || rm -rf "$work"
log "done: $(du -sh "$prefix" | cut -f1) in $prefix"
sed -n 's/^seconds /  /p' "$stamp" >&2
echo "$prefix"
