#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# windows-sdk.sh: prints the folder of the Windows SDK, making it the first
# time: Qt 6 (qtbase), SQLiteCpp with SQLite and libmdb, built for 64-bit
# Windows with Debian's MinGW-w64 posix-thread compilers, with a CMake
# toolchain file and the MinGW runtime DLLs.
#
# The SDK is kept in a cache folder outside the repository, made once:
#  - unpacked from ../shared/windows-sdk/windows-sdk-x86_64-w64-mingw32.tar.xz
#    when that is there;
#  - otherwise built from Debian 12's source packages of Qt and SQLiteCpp,
#    fetched from the mirror apt already uses, and mdbtools' 1.0.0 release from
#    ../shared/windows-sdk/src/ (the mirror does not serve its source package).
#    About 6 minutes on 15 idle cores (11 on a busy machine).
# Exits 2, saying why, when neither is at hand.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

shared=$repo/../shared/windows-sdk
tarball=$shared/windows-sdk-x86_64-w64-mingw32.tar.xz
mdbtools=$shared/src/mdbtools-1.0.0.tar.gz
mdbtools_sha256=5664b04c22ae4e5f20bc78fac1112a6fbf094ad2e83afb60398bc428f43d1eb0
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orlavin

hash_of() { cat "$@" | sha256sum | cut -c1-16; }

# The folder is filled under another name and renamed once complete, so an
# interrupted run leaves nothing that looks like an SDK.
if [ -f "$tarball" ]; then
    sdk=$cache/windows-sdk-$(hash_of "$tarball")
    if [ ! -d "$sdk" ]; then
        need_packages xz-utils >&2 # stdout is for the folder alone
        echo "Unpacking the Windows SDK into $sdk ..." >&2
        rm -rf "$sdk.part" && mkdir -p "$sdk.part"
        tar -C "$sdk.part" -xJf "$tarball"
        mv "$sdk.part/sdk" "$sdk" && rm -rf "$sdk.part"
    fi
    echo "$sdk"
    exit 0
fi

if [ ! -f "$mdbtools" ]; then
    echo "The Windows SDK is not at hand: neither $tarball" >&2
    echo "nor mdbtools' source $mdbtools is there." >&2
    exit 2
fi
[ "$(sha256sum <"$mdbtools" | cut -d' ' -f1)" = "$mdbtools_sha256" ] ||
    { echo "$mdbtools is not mdbtools' 1.0.0 release" >&2; exit 1; }

sdk=$cache/windows-sdk-src-$(hash_of "${BASH_SOURCE[0]}" "$repo/cmake/windows-sdk-toolchain.cmake" "$mdbtools")
if [ -d "$sdk" ]; then
    echo "$sdk"
    exit 0
fi

need_packages cmake ninja-build make xz-utils autoconf automake libtool pkg-config \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools >&2
echo "Building the Windows SDK from source into $sdk (some 6 to 11 minutes on 15 cores) ..." >&2
work=$sdk.part
rm -rf "$work" && mkdir -p "$work/lists/partial" "$work/cache"
out=$work/sdk
jobs=$(nproc)

# The source packages come from the mirror the binary ones come from: apt's
# own list of sources with deb-src in place of deb, in lists of this build's own.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$work/src.sources"
else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/src.list"
fi
apt_src=(-o Dir::Etc::sourcelist="$(ls "$work"/src.*)" -o Dir::Etc::sourceparts=-
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
apt-get "${apt_src[@]}" update -q >/dev/null
# Qt's sources in the very version of the host tools.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
(cd "$work" && apt-get "${apt_src[@]}" source --download-only "qt6-base=$qt_version" sqlitecpp >/dev/null)

mkdir -p "$out"
cp "$repo/cmake/windows-sdk-toolchain.cmake" "$out/toolchain.cmake"

# Qt's base module, its host tools (moc, rcc, uic) taken from Debian's
# qt6-base. Debian's tarball leaves out the wintab headers, so tablet events
# are off; the windows platform plugin of 6.4.2 does not build without
# OpenGL, so that stays on. Nothing the program does not use is built.
tar -C "$work" -xf "$work"/qt6-base_6.4.2+dfsg.orig.tar.xz
cmake -S "$work/qtbase-everywhere-src-6.4.2" -B "$work/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$out/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out/qt" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_system_zlib=OFF >"$work/qt-configure.log"
cmake --build "$work/qt-build" --parallel "$jobs" >"$work/qt-build.log"
cmake --install "$work/qt-build" >/dev/null

# SQLiteCpp, static, with the SQLite amalgamation it carries.
tar -C "$work" -xf "$work"/sqlitecpp_3.2.1.orig.tar.gz
cmake -S "$work/SQLiteCpp-3.2.1" -B "$work/sqlitecpp-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$out/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out/deps" -DSQLITECPP_INTERNAL_SQLITE=ON \
    -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
    -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$work/sqlitecpp-build" >/dev/null
cmake --install "$work/sqlitecpp-build" >/dev/null

# libmdb alone, static, with mdbtools' own stand-in for the GLib it uses.
tar -C "$work" -xzf "$mdbtools"
(cd "$work/mdbtools-1.0.0" && autoreconf -i -f >/dev/null 2>&1 &&
    ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        --disable-glib --disable-iconv --disable-man --enable-static --disable-shared \
        --prefix="$out/deps" >/dev/null &&
    make -C src/libmdb -j"$jobs" install >/dev/null && make -C include install >/dev/null)

# Every program these compilers make needs their runtime DLLs beside it.
mkdir -p "$out/runtime"
cp /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll \
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$out/runtime/"

mv "$out" "$sdk" && rm -rf "$work"
echo "$sdk"
