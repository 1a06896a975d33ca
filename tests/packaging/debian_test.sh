#!/usr/bin/env bash
# The Debian package as a packager makes it: two builds with dpkg-buildpackage
# of one commit (the work tree's tracked files, changes included), each from
# tools/release.sh's tarball unpacked at its own time in a scratch folder of
# its own, with another umask, time zone and locale. The two give the same
# .deb bytes; lintian finds no error or warning in the first (source, binary
# and -dbgsym, overrides ignored); what it installs passes install_test.sh.
# The package and its source package are left in PACKAGE_DIR, where
# autopkgtest_test.sh tests them installed; the folder is emptied first, so
# it never holds an older build's.
# Usage: debian_test.sh SOURCE_DIR VERSION PACKAGE_DIR
set -euo pipefail
source=$(cd "$1" && pwd) version=$2 packages=$3
rm -rf "$packages"
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "package: skipped, $*"; exit 77; }

for tool in dpkg-buildpackage dh lintian appstreamcli git; do
  command -v $tool >/dev/null || skip "$tool is missing (tools/setup.sh test installs it)"
done
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || skip "$source is not a git work tree"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
SECONDS=0

commit=$(git -C "$source" -c user.name=test -c user.email=test@tankduel.invalid stash create)
commit=${commit:-HEAD}
# The second build's locale, where there is one besides C.
locale2=C.UTF-8
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && locale2=de_DE.UTF-8

# build FOLDER UMASK TZ LOCALE: the package from a fresh tarball in FOLDER.
build() {
  local folder=$1
  mkdir -p "$folder"
  local tarball
  tarball=$("$source/tools/release.sh" "$folder" "$commit")
  # --touch: every file dated now, as a fresh checkout is
  tar -x --touch -f "$tarball" -C "$folder"
  # a developer's build folder, which the source package must leave out
  mkdir "$folder/tankduel-$version/build"
  echo leftover >"$folder/tankduel-$version/build/CMakeCache.txt"
  (
    cd "$folder/tankduel-$version" || exit 1
    umask "$2"
    export TZ=$3 LC_ALL=$4 DEB_BUILD_OPTIONS='nocheck parallel=2'
    unset SOURCE_DATE_EPOCH
    dpkg-buildpackage -us -uc >../build.log 2>&1
  ) || {
    tail -n 60 "$folder/build.log" >&2
    fail "dpkg-buildpackage failed in $folder (its log's end above)"
  }
}
build "$scratch/one" 022 UTC C.UTF-8
echo "package: first build done after ${SECONDS}s"
build "$scratch/second/build" 002 XYZ-11:45 "$locale2"
echo "package: second build done after ${SECONDS}s"

one=$scratch/one second=$scratch/second/build
debs=$(cd "$one" && ls -- *.deb)
[[ $debs == "tankduel-dbgsym_${version}_amd64.deb"$'\n'"tankduel_${version}_amd64.deb" ]] ||
  fail "the packages made are not tankduel and tankduel-dbgsym of $version: $debs"
[[ $(cd "$second" && ls -- *.deb) == "$debs" ]] || fail "the second build made other packages: $(ls "$second")"
(cd "$one" && sha256sum -- *.deb)
differ=0
for deb in $debs; do
  if ! cmp -s "$one/$deb" "$second/$deb"; then
    differ=1
    echo "$deb differs between the two builds:" >&2
    mkdir -p "$scratch/diff/1" "$scratch/diff/2"
    dpkg-deb -R "$one/$deb" "$scratch/diff/1/$deb"
    dpkg-deb -R "$second/$deb" "$scratch/diff/2/$deb"
    diff -r "$scratch/diff/1/$deb" "$scratch/diff/2/$deb" >&2 || true
    diff <(dpkg-deb -c "$one/$deb") <(dpkg-deb -c "$second/$deb") >&2 || true
  fi
done
((differ == 0)) || fail "two builds of one commit differ"

# The source package holds the commit's files, less what dpkg-source always
# leaves out (.gitignore), and no build folder.
files() { sed 's|^[^/]*/||; /\/$/d; /^$/d' | sort; }
tar -tzf "$one/tankduel-$version.tar.gz" | files | grep -vx '\.gitignore' >"$scratch/released"
tar -tJf "$one/tankduel_$version.tar.xz" | files >"$scratch/source-package"
diff -u "$scratch/released" "$scratch/source-package" >&2 ||
  fail "the source package's files are not the commit's (- commit, + source package)"

# Only the dh_auto_test of a build with checks builds tests or benchmarks.
for setting in TANKDUEL_TESTS:BOOL=OFF TANKDUEL_BENCH:BOOL=OFF TANKDUEL_HARDENING:BOOL=OFF; do
  grep -qx "$setting" "$one/tankduel-$version/obj-"*/CMakeCache.txt || fail "the package build is not $setting"
done
# The hardening flags come once, from dpkg-buildflags: one of each on every
# compiler call.
compiles=$(grep -E '/c\+\+ .* -o [^ ]+\.o -c ' "$one/build.log") || fail "no compiler call in the build log"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  bad=$(awk -v flag="$flag" '{ n = 0; for (i = 1; i <= NF; i++) n += ($i == flag); if (n != 1) { print; exit } }' <<<"$compiles")
  [[ -z $bad ]] || fail "a compiler call without $flag or with it twice: $bad"
done

deb=$one/tankduel_${version}_amd64.deb dbgsym=$one/tankduel-dbgsym_${version}_amd64.deb
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins; do
  [[ $depends == *"$library"* ]] || fail "package does not depend on $library: $depends"
done
root=$scratch/root
dpkg -x "$deb" "$root"
[[ $(dpkg-deb -f "$dbgsym" Depends) == "tankduel (= $version)" ]] ||
  fail "the -dbgsym package depends on $(dpkg-deb -f "$dbgsym" Depends)"
dpkg -x "$dbgsym" "$scratch/dbgsym"
# Each program's symbols, found by its build id, and nothing stripped twice.
for program in tankduel-server tankduel-feed; do
  binary=$root/usr/games/$program
  id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: //p')
  [[ -n $id ]] || fail "$program has no build id"
  [[ " $(dpkg-deb -f "$dbgsym" Build-Ids) " == *" $id "* ]] || fail "-dbgsym does not list $program's build id"
  debug=$scratch/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [[ -f $debug ]] || fail "-dbgsym has no symbols for $program"
  readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || fail "$program's symbols have no .debug_info"
  ! readelf -S "$binary" | grep -qE '\.(debug_info|symtab|comment) ' || fail "$program is not stripped"
  readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
done

# Every tag at every level is shown; errors and warnings fail, and no
# override can hide one.
status=0
report=$(lintian --pedantic -I -E --no-override --fail-on error,warning --tag-display-limit 0 \
  "$one/tankduel_${version}_amd64.changes" 2>&1) || status=$?
report=$(grep -v 'running with root privileges' <<<"$report" || true)
echo "lintian: ${report:-no tags}"
((status == 0)) || fail "lintian finds errors or warnings (status $status)"

bash "$source/tests/install_test.sh" unpacked "$root" "$version" games
mkdir -p "$packages"
cp "$deb" "$one/tankduel_$version.dsc" "$one/tankduel_$version.tar.xz" "$packages/"
echo "package: ok after ${SECONDS}s"
