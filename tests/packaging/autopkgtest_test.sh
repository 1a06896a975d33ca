#!/usr/bin/env bash
# The package's own tests (debian/tests, DEP-8) against the package that the
# install.package test built and left in PACKAGE_DIR, run by autopkgtest as a
# distribution's CI runs them, in a throwaway root: an overlay of / whose
# writable layer is a tmpfs, in mount and PID namespaces of this test's own,
# entered with chroot. There dpkg installs the package and autopkgtest's null
# runner runs the tests from the source package. The overlay, and all that
# was installed in it, goes when the namespaces end: the host's packages never
# change (checked at the end). The tests' dependencies must already be
# installed on the host (tools/setup.sh test does), so nothing is downloaded.
# Usage: autopkgtest_test.sh PACKAGE_DIR VERSION
set -euo pipefail
packages=$(cd "$1" && pwd) version=$2
deb=tankduel_${version}_amd64.deb dsc=tankduel_$version.dsc
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "autopkgtest: skipped, $*"; exit 77; }

if [[ ${3:-} == --inside ]]; then
  # In the namespaces: the throwaway root, the package, the tests.
  scratch=$4
  mount -t tmpfs -o mode=755 throwaway "$scratch"
  mkdir "$scratch/upper" "$scratch/work" "$scratch/root"
  root=$scratch/root
  mount -t overlay overlay -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
  mount -t tmpfs -o mode=1777 tmp "$root/tmp"
  mkdir "$root/tmp/package"
  cp "$packages/$deb" "$packages/$dsc" "$packages/tankduel_$version.tar.xz" "$root/tmp/package/"
  # A testbed's plain environment: none of the caller's display, tools or locale.
  run() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
  run dpkg -i "/tmp/package/$deb" >"$root/tmp/dpkg.log" 2>&1 || {
    cat "$root/tmp/dpkg.log" >&2
    fail "dpkg could not install $deb in the throwaway root"
  }
  echo "autopkgtest: $deb installed in the throwaway root"
  status=0
  # -B: the package is installed already; nothing is built.
  run autopkgtest --no-built-binaries --output-dir /tmp/out "/tmp/package/$dsc" -- null || status=$?
  ((status == 0)) || fail "autopkgtest's exit status $status (2: a test skipped, 4: a test failed; see above)"
  exit 0
fi

[[ -f $packages/$deb && -f $packages/$dsc ]] ||
  skip "no package in $packages (install.package makes it: ctest -R 'install\.')"
[[ $(id -u) -eq 0 ]] || skip "a throwaway root needs root (mount namespace, overlayfs, chroot)"
command -v autopkgtest >/dev/null || skip "autopkgtest is missing (tools/setup.sh test installs it)"
unshare --mount --pid --fork true 2>/dev/null || skip "no mount and PID namespaces can be made here"
SECONDS=0

# The tests' dependencies, besides the package itself, are the host's own.
control=$(tar -xJOf "$packages/tankduel_$version.tar.xz" --wildcards '*/debian/tests/control')
depends=$(sed -n '/^Depends:/,/^[^ ]/{/^Depends:/{s/^Depends://;p};/^ /p}' <<<"$control" |
  tr '\n' ',' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -vx '@\|' | sort -u | paste -sd,)
unmet=$(dpkg-checkbuilddeps -d "$depends" /dev/null 2>&1) ||
  fail "debian/tests/control needs what tools/setup.sh test does not install: ${unmet##*: }"

host_state() { dpkg-query -W -f '${db:Status-Abbrev} ${Version}' tankduel 2>/dev/null || echo none; }
before=$(host_state)
scratch=$(mktemp -d)
status=0
unshare --mount --pid --fork --propagation private bash "$0" "$packages" "$version" --inside "$scratch" || status=$?
rmdir "$scratch"
[[ $(host_state) == "$before" ]] || fail "the host's tankduel package changed: '$before', now '$(host_state)'"
((status == 0)) || exit "$status"
echo "autopkgtest: ok after ${SECONDS}s; the host's tankduel package as it was ($before)"
