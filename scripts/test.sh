#!/bin/bash
# Installs what is missing, builds Orlavin with its tests and runs every test,
# headless: the tests that need a real X server start their own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages $build_packages libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils xdotool \
    desktop-file-utils appstream dpkg-dev debootstrap file libglib2.0-bin dbus at-spi2-core python3-pyatspi

build "$repo/build-tests" -DBUILD_TESTING=ON
ctest --test-dir "$repo/build-tests" --output-on-failure -j "$(nproc)"

# The same tests again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets, each for a bounded time from its seed corpus. The kill
# test's random kills are timed for the normal build: a sanitized driver is
# rarely ready within their window, so that one case runs in the normal build only.
need_packages clang libclang-rt-14-dev
build "$repo/build-asan" -DBUILD_TESTING=ON -DORLAVIN_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
GTEST_FILTER=-Kill.AtAnyMomentLosesNoConfirmedChangeAndLeavesAFileBothInstancesRead UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$repo/build-asan" --output-on-failure -j "$(nproc)"

"$repo/scripts/test-windows.sh"
