#!/bin/bash
# Installs what is missing, builds Orlavin with its tests and runs every test,
# headless: the tests that need a real X server start their own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages $build_packages libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils xdotool \
    desktop-file-utils appstream dpkg-dev file libglib2.0-bin dbus at-spi2-core python3-pyatspi

build "$repo/build-tests" -DBUILD_TESTING=ON
ctest --test-dir "$repo/build-tests" --output-on-failure -j "$(nproc)"
"$repo/scripts/test-windows.sh"
