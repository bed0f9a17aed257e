# SPDX-License-Identifier: GPL-3.0-or-later
# The flags Debian builds its own packages with, as dpkg-buildflags gives
# them, with all of its hardening: fortified functions, the stack protector,
# read-only relocations bound at start-up (relro, bindnow), and, as the
# compiler does by default, a position-independent executable. The release
# preset names this file as its toolchain file, the place CMake reads the
# first flags of a build from.
foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${flags}
        OUTPUT_VARIABLE debian_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake keeps no preprocessor flags apart from the compiler's.
set(CMAKE_CXX_FLAGS_INIT "${debian_CPPFLAGS} ${debian_CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${debian_LDFLAGS}")
