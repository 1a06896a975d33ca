#!/usr/bin/env bash
# Makes the release tarball of a commit: exactly its files (git archive), in
# tankduel-VERSION/, with the commit's time on every entry, so one commit
# always gives the same bytes. It refuses a commit whose debian/changelog is
# not the release that its CMakeLists.txt names.
# Usage: tools/release.sh [OUT_DIR [COMMIT]]   (defaults: . and HEAD)
set -euo pipefail
out=$(realpath -m "${1:-.}") commit=${2:-HEAD}
cd "$(dirname "$0")/.."
fail() { echo "release: $*" >&2; exit 1; }

git rev-parse -q --verify "$commit^{commit}" >/dev/null || fail "no commit $commit"
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(tankduel VERSION \([^ ]*\) .*/\1/p')
[[ -n $version ]] || fail "no project(tankduel VERSION ...) in $commit's CMakeLists.txt"
changelog=$(mktemp)
trap 'rm -f "$changelog"' EXIT
git show "$commit:debian/changelog" >"$changelog"
entry=$(dpkg-parsechangelog -l "$changelog" -S Version)
[[ $entry == "$version" ]] || fail "debian/changelog's top entry is $entry, CMakeLists.txt says $version"
[[ $(dpkg-parsechangelog -l "$changelog" -S Distribution) != UNRELEASED ]] ||
  fail "debian/changelog's top entry is UNRELEASED"
if [[ $commit == HEAD ]] && ! git diff --quiet HEAD; then
  echo "release: the work tree has changes that are not committed; the tarball holds HEAD without them" >&2
fi

mkdir -p "$out"
tarball=$out/tankduel-$version.tar.gz
git archive --format=tar.gz --prefix="tankduel-$version/" -o "$tarball" "$commit"
echo "$tarball"
