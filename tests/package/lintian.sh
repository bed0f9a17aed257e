#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian.sh SOURCE_DIR
# Builds the Debian package as it is released, with the release preset (the
# flags dpkg-buildflags gives, warnings as errors), and checks it with lintian
# at its most demanding: no error and no warning. Its changelog must name the
# package's version.
set -euo pipefail
source=$1

for tool in lintian dpkg-shlibdeps dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/build.log
# From the source folder, as dpkg-buildflags maps the build's paths from there.
(cd "$source" && cmake --preset release -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    && cmake --build "$work/build" \
    && cpack -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/pkg") >"$log" 2>&1 || { cat "$log"; exit 1; }
deb=$(echo "$work"/pkg/orlavin_*.deb)

failed=0
set +e
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
set -e
cat "$work/lintian.txt"
# Run as root, lintian says it would rather not be; anything else it says counts.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" || true
case $status in
0) ;;
2) echo "FAIL: lintian found errors or warnings"; failed=1 ;;
*) echo "FAIL: lintian could not check the package (status $status)"; failed=1 ;;
esac

dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)
zcat "$work/root/usr/share/doc/orlavin/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || { echo "FAIL: the changelog's latest entry is $logged, the package $version"; failed=1; }
exit $failed
