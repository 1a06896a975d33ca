#!/usr/bin/env bash
# tools/release.sh's tarball holds exactly the commit's files, under
# tankduel-VERSION/, and the same commit gives the same bytes twice. The
# commit is the work tree as it is (its tracked files, changes included).
# Usage: release_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "release: skipped, $source is not a git work tree"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

commit=$(git -C "$source" -c user.name=test -c user.email=test@tankduel.invalid stash create)
commit=${commit:-HEAD}
version=$(sed -n 's/^project(tankduel VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")
tarball=$("$source/tools/release.sh" "$scratch/one" "$commit")
[[ $tarball == "$scratch/one/tankduel-$version.tar.gz" ]] || fail "release.sh made $tarball"
"$source/tools/release.sh" "$scratch/two" "$commit" >/dev/null
cmp "$tarball" "$scratch/two/tankduel-$version.tar.gz" || fail "two tarballs of one commit differ"

tar -tzf "$tarball" >"$scratch/entries"
prefix=tankduel-$version/
others=$(grep -v "^$prefix" "$scratch/entries" || true)
[[ -z $others ]] || fail "entries outside $prefix: $others"
sed "s|^$prefix||; /\/$/d; /^$/d" "$scratch/entries" | sort >"$scratch/files"
git -C "$source" ls-tree -r --name-only "$commit" | sort >"$scratch/committed"
diff -u "$scratch/committed" "$scratch/files" >&2 || fail "the tarball's files are not the commit's (- committed, + tarball)"
echo "release: ok ($(wc -l <"$scratch/files") files in $(basename "$tarball"))"
