#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# deb-install.sh BUILD_DIR ACCESS_BOOK
# Builds the Debian package from BUILD_DIR and installs it with apt into a
# fresh minimal Debian 12 root, where only what the package depends on is
# there to start it. Starts the installed program there offscreen, in an
# empty folder and in one that holds ACCESS_BOOK, an old Access phone book,
# which it converts; then from a terminal and from its menu entry under Xvfb;
# purges the package and checks that nothing of it is left. Needs root and
# debootstrap.
set -euo pipefail
build=$1 access_book=$2
here=$(cd "$(dirname "$0")" && pwd)

source "$here/root-test.sh" dpkg-shlibdeps
apt_get() { in_root apt-get -y -q --no-install-recommends "$@"; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/pkg/orlavin_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed from the binary by dpkg-shlibdeps, not listed by hand.
grep -q 'libqt6widgets6 (>=' <<<"$depends" || fail "the package does not depend on the libraries it links"

fresh_root_make "$root"
fresh_root_mount "$root"
mkdir -p "$root/tmp/package"
cp "$deb" "$root/tmp/package/"
apt_get update
# Without the recommended packages, so that the package's own Depends have to
# bring everything the program needs.
apt_get install "/tmp/package/${deb##*/}"
in_root dpkg-query -L orlavin
sort -u "$work/log" >"$work/files"

# Offscreen, with nothing installed but the package and what it depends on,
# by the package's own test: in an empty folder, and on an old Access phone
# book, converted by the reader the package brings, with the libraries it
# depends on.
cp "$here/../../debian/tests/start-offscreen" "$root/tmp/package/"
in_root /tmp/package/start-offscreen new || fail "see above"
if [ -f "$access_book" ]; then
    mkdir -p "$root/tmp/package/fixtures"
    cp "$access_book" "$root/tmp/package/fixtures/"
    in_root env ORLAVIN_JET_FIXTURES=/tmp/package/fixtures /tmp/package/start-offscreen access || fail "see above"
    grep -q 'libmdb3 (>=' <<<"$depends" || fail "the package does not depend on the Access library its reader links"
elif [ "${CI:-}" = true ]; then
    fail "the Access fixture $access_book is absent"
fi

# On an X server, as from a desktop: the tools for that come after the
# offscreen start, so that they could not have brought what the package lacks.
apt_get install xvfb openbox x11-utils xdotool libglib2.0-bin dbus-daemon
cp "$here/../x11/with-xvfb.sh" "$here/start-installed.sh" "$root/tmp/package/"
mkdir "$root/tmp/package/x11"
in_root /tmp/package/with-xvfb.sh --wm /tmp/package/start-installed.sh /tmp/package/x11 || fail "see above"

apt_get purge orlavin
status=$(chroot "$root" dpkg-query -W -f='${db:Status-Status}' orlavin 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after the purge dpkg still has the package as $status"
# A path of the package still there and owned by no other package was left behind.
while read -r path; do
    [ "$path" != /. ] && [ -e "$root$path" ] || continue
    chroot "$root" dpkg-query -S "$path" >/dev/null 2>&1 || fail "$path is left after purging the package"
done <"$work/files"
exit $failed
