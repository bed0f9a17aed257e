# Installing Orlavin as a desktop program, and the Debian package of it.

include(GNUInstallDirs)

set(ORLAVIN_APP_ID org.orlavin.Orlavin)

install(TARGETS orlavin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The menu entry starts the program through this, in its data folder.
install(PROGRAMS desktop/orlavin-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${ORLAVIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${ORLAVIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES resources/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ORLAVIN_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orlavin)
set(CPACK_PACKAGE_VENDOR "The Orlavin developers")
set(CPACK_PACKAGE_CONTACT "The Orlavin developers <orlavin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small telephone directory for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Orlavin keeps a list of contacts, each with a name, its telephone numbers and a note, in one phone book file. It lists the names; choosing one shows its numbers and note. Every function works with the keyboard alone and with a screen reader.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them
# in the binary; without them the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
