# Installation and the Debian package.
#
# The program reads its pictures from resources/ beside its own executable, so the executable
# and its pictures stay together in lib/tavrel/, and bin/tavrel is a symbolic link to it: Qt
# finds the application folder through /proc/self/exe, which names the link's target.
# Only the panel and the device simulator are installed; the tests and the build's own tools
# (draw-pictures, grab-screen) stay in the build tree.

set(TAVREL_INSTALL_APPDIR lib/tavrel)

install(TARGETS tavrel RUNTIME DESTINATION ${TAVREL_INSTALL_APPDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${TAVREL_INSTALL_APPDIR}/resources)
install(TARGETS kelvane-sim RUNTIME DESTINATION bin)

# A relative link, so that it holds wherever the tree is installed (a prefix, DESTDIR, the
# package's staging folder).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging-link)
file(CREATE_LINK ../${TAVREL_INSTALL_APPDIR}/tavrel ${CMAKE_BINARY_DIR}/packaging-link/tavrel
     SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging-link/tavrel DESTINATION bin)

# Manual pages, compressed as Debian keeps them (-n: no name or time stamp in the archive, so
# that the same page always gives the same bytes).
set(TAVREL_MAN_PAGES)
foreach(page tavrel kelvane-sim)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${page}.1 > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page}.1
        VERBATIM)
    list(APPEND TAVREL_MAN_PAGES ${compressed})
endforeach()
add_custom_target(tavrel_man_pages ALL DEPENDS ${TAVREL_MAN_PAGES})
install(FILES ${TAVREL_MAN_PAGES} DESTINATION share/man/man1)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/tavrel.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/church2.png
        DESTINATION share/icons/hicolor/128x128/apps RENAME tavrel.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT "Quillmere <support@quillmere.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Operator's control panel for the Kelvane A/V switching device")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmere <support@quillmere.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Operator's control panel for the Kelvane A/V switching device
 Routes video to the four displays, picks the A/V source and the scaler,
 splits or joins the two seating zones, routes audio and assigns the ports,
 sending every choice to the device over RS-232 and keeping it for the next
 start. Includes kelvane-sim, a simulator of the device on a pseudo-terminal.")
# dpkg-shlibdeps finds the libraries the executables link; Qt's plugins are loaded at run time
# and invisible to it: the SQLite driver keeps the settings, the image plugins read the TIFF
# pictures, and the platform plugins put the window on the screen.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-image-formats-plugins, qt6-qpa-plugins")

include(CPack)
