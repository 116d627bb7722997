#!/usr/bin/env bash
# Builds the Debian package from this source tree and prints its path (the
# last line). Installs the packages the build needs that are missing, builds
# in build/package/ with dpkg-buildpackage (debian/), and runs lintian on the
# result: an error from lintian fails the script. OVR_TEST_JOBS sets the
# number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${OVR_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
out=$PWD/build/package
work=$out/ovenrush-$version
rm -rf "$work"
mkdir -p "$work"
# The sources as they stand (committed or not), without builds or ignored files.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ ! -e "$1" ] || printf "%s\0" "$1"' sh {} |
    tar --null -T - -cf - | tar -xf - -C "$work"
else
  tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$work"
fi
rm -f "$out"/ovenrush_"$version"_*.deb "$out"/ovenrush-dbgsym_"$version"_*.deb
echo "== dpkg-buildpackage in $work" >&2
(cd "$work" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
deb=$(ls "$out"/ovenrush_"$version"_*.deb)
rm -rf "$work"
echo "== lintian $deb" >&2
if ! lintian --fail-on error "$deb" >&2; then
  echo "package.sh: lintian reports errors" >&2
  exit 1
fi
echo "$deb"
