# SPDX-License-Identifier: GPL-3.0-or-later
# The flags Debian builds its own packages with, as dpkg-buildflags gives
# them, with all of its hardening: fortified functions, the stack protector,
# read-only relocations bound at start-up (relro, bindnow), and, as the
# compiler does by default, a position-independent executable. The release
# preset names this file as its toolchain file, the place CMake reads the
# first flags of a build from, and builds with no CMake build type, whose
# flags (-O3 for Release) would come after these and override them.
#
# dpkg-buildflags maps the folder it runs in out of the binaries' debugging
# information (-ffile-prefix-map=<folder>=.): here the source folder, with the
# preset's build folder inside it, so that the same tree built in another
# place gives the same binaries.
foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${flags}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE debian_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake keeps no preprocessor flags apart from the compiler's.
set(CMAKE_CXX_FLAGS_INIT "${debian_CPPFLAGS} ${debian_CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${debian_LDFLAGS}")
