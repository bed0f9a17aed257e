# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Orlavin as a desktop program, and the Debian package of it.

include(GNUInstallDirs)

set(ORLAVIN_APP_ID org.orlavin.Orlavin)
# The files made from templates, with the version, the maintainer and the
# homepage filled in, and those the package wants compressed.
set(generated ${PROJECT_BINARY_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/orlavin)

install(TARGETS orlavin
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
# The reader of old Access phone books, which the program starts from there
# (ORLAVIN_JET_READER_DIR in src/CMakeLists.txt): no program for users.
install(TARGETS orlavin-jet-reader RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orlavin)
# Stripped as Debian strips its programs: CMake's strip keeps the sections of
# compiler notes, .comment and .note, which only take room.
foreach(program ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:orlavin>
                ${CMAKE_INSTALL_LIBEXECDIR}/orlavin/$<TARGET_FILE_NAME:orlavin-jet-reader>)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()
# The menu entry starts the program through this, in its data folder. It
# names the program by its installed path, which is known only when the
# installation is made (the package's prefix, or one given to cmake --install).
install(CODE "
    set(ORLAVIN_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:orlavin>\")
    set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orlavin-desktop\")
    message(STATUS \"Installing: \${launcher}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/desktop/orlavin-desktop.in\" \"\${launcher}\" @ONLY)")
install(FILES desktop/${ORLAVIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(desktop/${ORLAVIN_APP_ID}.metainfo.xml.in ${generated}/${ORLAVIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${ORLAVIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES resources/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ORLAVIN_APP_ID}.png)
endforeach()
install(FILES resources/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORLAVIN_APP_ID}.svg)

# The manual page, one for both programs, and the changelog, compressed as
# Debian keeps them (gzip -n: no name or time stamp, so builds are identical).
configure_file(docs/man/orlavin.1.in ${generated}/orlavin.1 @ONLY)
configure_file(packaging/changelog ${generated}/changelog COPYONLY)
add_custom_command(OUTPUT ${generated}/orlavin.1.gz ${generated}/changelog.gz
                   COMMAND gzip -9nkf orlavin.1 changelog
                   DEPENDS ${generated}/orlavin.1 ${generated}/changelog
                   WORKING_DIRECTORY ${generated} VERBATIM)
add_custom_target(orlavin_compressed_docs ALL DEPENDS ${generated}/orlavin.1.gz ${generated}/changelog.gz)
file(CREATE_LINK orlavin.1.gz ${generated}/orlavin-desktop.1.gz SYMBOLIC)
install(FILES ${generated}/orlavin.1.gz ${generated}/orlavin-desktop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
configure_file(packaging/copyright.in ${generated}/copyright @ONLY)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${docdir})

# lintian (-EvIL +pedantic) finds nothing but one remark, the information tag
# "spelling-error-in-binary reseted", about a message of SQLiteCpp, whose
# static library is linked into the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orlavin)
set(CPACK_PACKAGE_VENDOR "${ORLAVIN_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${ORLAVIN_MAINTAINER_NAME} <${ORLAVIN_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# dpkg shows the description as it is, so its lines are kept within 80
# characters; CPack indents them and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION [[
Orlavin keeps a list of contacts, each with a name, its telephone numbers
and a note, in one phone book file. It lists the names; choosing one shows
its numbers and note. Every function works with the keyboard alone and with
a screen reader.

An old phone book in the Microsoft Access format is converted on the first
start; the Access file itself is kept unchanged under a new name.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them
# in the binary; without them the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The About box's System Info... button starts it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS hardinfo)
include(CPack)
