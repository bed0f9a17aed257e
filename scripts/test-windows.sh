#!/bin/bash
# Builds the platform layer and the system information launcher for 32-bit
# Windows and runs their tests under Wine, against the registry of a Wine
# prefix inside the build folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
need_packages cmake ninja-build googletest g++-mingw-w64-i686 wine wine32

dir="$repo/build-windows"
cmake -S "$repo/tests/windows" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$dir"

export WINEPREFIX="$dir/wine-prefix" WINEARCH=win32 WINEDEBUG=-all
# Wine's background services would hold ctest's output pipe open: with the
# server already up they belong to it, and stopping it afterwards ends them.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true # one left behind by an interrupted run
wineserver -p
trap 'wineserver -k || true' EXIT
wine cmd /c exit >/dev/null 2>&1
ctest --test-dir "$dir" --output-on-failure
