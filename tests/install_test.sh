#!/usr/bin/env bash
# Checks what installing gives. Usage: install_test.sh tree|unpacked DIR VERSION BINDIR
#   tree:     DIR is a build folder: cmake --install into a scratch prefix
#   unpacked: DIR is a root with the Debian package unpacked in it (its usr/);
#             tests/packaging/debian_test.sh builds the package and calls this
# VERSION is the project's version, BINDIR where the programs go under the prefix.
set -euo pipefail
mode=$1 dir=$(cd "$2" && pwd) version=$3 bindir=$4
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
metainfo_id=io.github.tankduel.tankduel

case $mode in
  tree)
    cmake --install "$dir" --prefix "$scratch/usr" >/dev/null
    root=$scratch/usr
    ;;
  unpacked) root=$dir/usr ;;
  *) fail "usage: $0 tree|unpacked DIR VERSION BINDIR" ;;
esac

for program in tankduel-server tankduel-feed; do
  [[ -x $root/$bindir/$program ]] || fail "$bindir/$program missing or not executable"
done
[[ $bindir == bin || ! -e $root/bin ]] || fail "something installed into bin/: $(ls "$root/bin")"
# The server answers without listening; should it ever start instead, it does
# so in a network of its own, where port 1234 is free.
private_network=(unshare -n)
[[ $(id -u) -eq 0 ]] || private_network=(unshare -rn)
for program in tankduel-server tankduel-feed; do
  said=$("${private_network[@]}" "$root/$bindir/$program" --version) || fail "installed $program --version failed"
  [[ $said == "$program $version" ]] || fail "installed $program says '$said'"
done

# gzip -9n: compressed at the best level, with neither a file name nor a time
# stamp inside (bytes 3 to 9 of the header: flags, time, extra flags).
check_gzip() {
  local header
  header=$(od -An -tx1 -N9 "$1" | tr -d ' \n')
  [[ ${header:0:6} == 1f8b08 ]] || fail "$1 is not gzip"
  (((16#${header:6:2} & 0x08) == 0)) || fail "$1 holds a file name"
  [[ ${header:8:8} == 00000000 ]] || fail "$1 holds a time stamp"
  [[ ${header:16:2} == 02 ]] || fail "$1 was not compressed with -9"
  gzip -t "$1" || fail "$1 is damaged"
}

declare -A page_date
for name in tankduel-server tankduel-feed; do
  page=$root/share/man/man6/$name.6.gz
  [[ -f $page ]] || fail "manual page $name.6.gz missing"
  check_gzip "$page"
  header=$(zcat "$page" | head -n 1)
  [[ $header == ".TH ${name^^} 6 "*" \"tankduel $version\" "* ]] || fail "$name.6.gz header: $header"
  read -r _ _ _ page_date[$name] _ <<<"$header"
  warnings=$(MANWIDTH=80 man -l --warnings=w "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$name.6.gz: man warns: $warnings"
done

# The committed icons, each where the hicolor theme looks for its size, and
# nothing else under share/icons.
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/tankduel-server.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
    fail "icon ${size}x$size missing or not $size by $size RGBA"
  cmp -s "$icon" "$source_dir/packaging/icons/tankduel-server-$size.png" || fail "icon ${size}x$size is not the committed one"
done
svg=$root/share/icons/hicolor/scalable/apps/tankduel-server.svg
cmp -s "$svg" "$source_dir/packaging/icons/tankduel-server.svg" || fail "scalable icon missing or not the committed one"
[[ $(find "$root/share/icons" -type f | wc -l) -eq $((${#icon_sizes[@]} + 1)) ]] ||
  fail "other icons installed: $(find "$root/share/icons" -type f)"

# Each entry's windows carry the entry's name as their X11 class (as
# e2e.window_identity_test reads): docks find the server's entry by that name
# alone; the play entry, whose program is tankduel-feed, names it in
# StartupWMClass.
declare -A exec_of=([tankduel-server]='tankduel-server' [tankduel-play]='tankduel-feed play' [tankduel-computer]='tankduel-feed play --computer blue')
declare -A wm_class_of=([tankduel-server]='' [tankduel-play]='tankduel-play' [tankduel-computer]='tankduel-play')
for entry in "${!exec_of[@]}"; do
  desktop=$root/share/applications/$entry.desktop
  [[ -f $desktop ]] || fail "desktop entry $entry missing"
  desktop-file-validate "$desktop" || fail "desktop entry $entry does not validate"
  grep -qx "Exec=${exec_of[$entry]}" "$desktop" || fail "$entry runs something else: $(grep ^Exec= "$desktop")"
  grep -qx 'Icon=tankduel-server' "$desktop" || fail "$entry shows another icon"
  [[ $(sed -n 's/^StartupWMClass=//p' "$desktop") == "${wm_class_of[$entry]}" ]] ||
    fail "$entry: StartupWMClass '$(sed -n 's/^StartupWMClass=//p' "$desktop")', want '${wm_class_of[$entry]}'"
  ! grep -q '^X-AppStream' "$desktop" || fail "$entry carries an AppStream key"
done

metainfo=$root/share/metainfo/$metainfo_id.metainfo.xml
[[ -f $metainfo ]] || fail "metainfo $metainfo_id missing"
grep -q "<id>$metainfo_id</id>" "$metainfo" || fail "metainfo has another id"
# A software centre offers both entries.
for entry in "${!exec_of[@]}"; do
  grep -qF "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $entry.desktop"
done
[[ $(grep -c '<launchable ' "$metainfo") -eq ${#exec_of[@]} ]] || fail "metainfo launches more than the three entries"
# A software centre's "Launch" starts the first: the play window, "Tank Duel".
[[ $(grep -m1 -o '<launchable [^<]*' "$metainfo") == '<launchable type="desktop-id">tankduel-play.desktop' ]] ||
  fail "the first launchable is not tankduel-play.desktop"
grep -qx 'Name=Tank Duel' "$root/share/applications/tankduel-play.desktop" || fail "the play entry is not named Tank Duel"
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo") || fail "metainfo has no release"
[[ $release == "<release version=\"$version\" "* ]] || fail "metainfo release is not $version: $release"
release_date=${release##*date=\"}
release_date=${release_date%\"}
# One date on every text of a build: the release's, or SOURCE_DATE_EPOCH's.
for name in "${!page_date[@]}"; do
  [[ ${page_date[$name]} == "$release_date" ]] ||
    fail "$name.6.gz dated ${page_date[$name]}, metainfo release $release_date"
done

doc=$root/share/doc/tankduel
[[ -f $doc/copyright ]] || fail "copyright file missing"
[[ $(head -n 1 "$doc/copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
  fail "copyright is not in the machine-readable format"
copyright=$(sed -n 's/^Copyright: //p' "$doc/copyright")
[[ "Copyright $copyright" == "$(grep '^Copyright ' "$source_dir/LICENSE")" ]] || fail "copyright line: $copyright"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright does not name the Expat licence"
# The licence text, its continuation lines undone, is LICENSE's after the copyright line.
licence=$(sed -n '/^License: Expat$/,$p' "$doc/copyright" | sed -n '/^ /{s/^ \.$//;s/^ //;p}')
expected=$(sed '1,/^Copyright /d' "$source_dir/LICENSE" | sed '/./,$!d')
[[ $licence == "$expected" ]] || fail "copyright does not hold the full licence text"

# The protocol page and the samples, byte for byte as in docs/: none
# compressed, only the Python client executable (it runs where it lies).
[[ -f $doc/protocol.md ]] || fail "protocol.md missing$(ls "$doc" | grep protocol | sed 's/^/: there is /')"
cmp -s "$doc/protocol.md" "$source_dir/docs/protocol.md" || fail "protocol.md is not docs/protocol.md"
[[ $(stat -c %a "$doc/protocol.md") == 644 ]] || fail "protocol.md has mode $(stat -c %a "$doc/protocol.md")"
[[ $(ls "$doc/examples" | tr '\n' ' ') == 'client.c client.py duel.txt ' ]] ||
  fail "examples/ holds: $(ls "$doc/examples" | tr '\n' ' ')"
declare -A example_mode=([client.c]=644 [client.py]=755 [duel.txt]=644)
for example in "${!example_mode[@]}"; do
  cmp -s "$doc/examples/$example" "$source_dir/docs/examples/$example" ||
    fail "examples/$example is not docs/examples/$example"
  file_mode=$(stat -c %a "$doc/examples/$example")
  [[ $file_mode == "${example_mode[$example]}" ]] || fail "examples/$example has mode $file_mode, not ${example_mode[$example]}"
done
[[ $("$doc/examples/client.py" 127.0.0.1 0 2>&1) == "client.py: 127.0.0.1 port 0: "* ]] ||
  fail "the installed client.py does not run: $("$doc/examples/client.py" 127.0.0.1 0 2>&1)"

[[ -f $doc/changelog.gz ]] || fail "changelog.gz missing"
check_gzip "$doc/changelog.gz"
zcat "$doc/changelog.gz" >"$scratch/changelog"
[[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Version) == "$version" ]] || fail "changelog is not of $version"
# The package build takes SOURCE_DATE_EPOCH from the changelog; a tree's
# changelog agrees with the release date (packaging.changelog checks).
if [[ $mode == unpacked ]]; then
  changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)
  [[ $changelog_date == "$release_date" ]] || fail "changelog dated $changelog_date, metainfo release $release_date"

  # What a software centre reads from the package, without an error or a warning.
  command -v appstreamcli >/dev/null || fail "appstreamcli missing (tools/setup.sh test installs it)"
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
  ! grep -q '^[EW]:' <<<"$report" || fail "appstreamcli: $report"
  report=$(appstreamcli validate-tree --no-net "$dir" 2>&1) || fail "appstreamcli validate-tree: $report"
  ! grep -q '^[EW]:' <<<"$report" || fail "appstreamcli validate-tree: $report"
  echo "$report"
fi
echo "install $mode: ok"
