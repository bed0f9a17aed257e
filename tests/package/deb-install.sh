#!/bin/bash
# deb-install.sh BUILD_DIR
# Builds the Debian package from BUILD_DIR, installs it on this machine with
# apt, starts the installed program from a terminal and from its menu entry
# under Xvfb, and removes the package again. Needs root and apt.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "needs root, apt-get and dpkg-shlibdeps: skipped"
    exit 77
fi

work=$(mktemp -d)
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }; }
cleanup() {
    dpkg-query -W orlavin >/dev/null 2>&1 && apt_get purge orlavin
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/pkg/orlavin_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed from the binary by dpkg-shlibdeps, not listed by hand.
grep -q 'libqt6widgets6 (>=' <<<"$depends" || { echo "FAIL: the package does not depend on the libraries it links"; exit 1; }

# The package is installed machine-wide: runs from other build trees wait.
exec 9>/run/lock/orlavin-package-test
flock 9
apt_get install "$deb"
"$here/../x11/with-xvfb.sh" --wm "$here/start-installed.sh" "$work"

apt_get purge orlavin
[ ! -e /usr/bin/orlavin ] || { echo "FAIL: /usr/bin/orlavin is still there after removing the package"; exit 1; }
