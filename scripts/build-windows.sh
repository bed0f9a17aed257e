#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orlavin for 64-bit Windows against the Windows SDK
# (scripts/windows-sdk.sh) and writes its installer,
# build-windows/orlavin-<version>-win64-setup.exe.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

sdk=$("$repo/scripts/windows-sdk.sh")
need_packages cmake ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix qt6-base-dev nsis

dir="$repo/build-windows"
cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$sdk/toolchain.cmake" \
    -DCMAKE_PREFIX_PATH="$sdk/qt;$sdk/deps" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" --target installer
ls "$dir"/orlavin-*-win64-setup.exe
