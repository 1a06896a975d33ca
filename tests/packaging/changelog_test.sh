#!/usr/bin/env bash
# debian/changelog's top entry is the release that CMakeLists.txt names: the
# same version (native, so no Debian revision) and the same day.
# Usage: changelog_test.sh SOURCE_DIR VERSION RELEASE_DATE
set -euo pipefail
source=$1 version=$2 release_date=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
changelog=$source/debian/changelog

field() { dpkg-parsechangelog -l "$changelog" -S "$1"; }
[[ $(field Source) == tankduel ]] || fail "debian/changelog is of $(field Source)"
[[ $(field Version) == "$version" ]] ||
  fail "debian/changelog's top entry is $(field Version), project(VERSION) is $version: change both"
# The day in UTC: the package build dates the manual pages and the metainfo
# by SOURCE_DATE_EPOCH, which dpkg-buildpackage takes from this entry.
date=$(date -u -d "$(field Date)" +%F)
[[ $date == "$release_date" ]] ||
  fail "debian/changelog's top entry is dated $date, TANKDUEL_RELEASE_DATE is $release_date: change both"
echo "changelog: ok ($version of $date, $(field Distribution))"
