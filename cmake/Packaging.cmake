# Installation and the Debian packages.
#
# Two packages from one build: tavrel, the panel an operator installs, and kelvane-sim, the
# device simulator for people without the device. The panel goes to bin/ and finds its pictures
# in share/tavrel/ (resources/ beside the executable in the build tree). The tests and the
# build's own tools (draw-pictures, grab-screen) stay in the build tree.

include(GNUInstallDirs)

install(TARGETS tavrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tavrel)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrel
        COMPONENT tavrel)
install(TARGETS kelvane-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)

# Per package: its manual page and changelog, compressed as Debian keeps them (-n: no name or
# time stamp in the archive, so the same text always gives the same bytes), its copyright.
set(TAVREL_PACKAGE_FILES)
foreach(package tavrel kelvane-sim)
    if(package STREQUAL "tavrel")
        set(component tavrel)
    else()
        set(component simulator)
    endif()
    set(generated ${CMAKE_BINARY_DIR}/packaging-files/${package})
    set(PACKAGE ${package})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${generated}/changelog @ONLY)
    add_custom_command(
        OUTPUT ${generated}/${package}.1.gz ${generated}/changelog.gz
        COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${package}.1 > ${package}.1.gz
        COMMAND gzip -9n -c changelog > changelog.gz
        WORKING_DIRECTORY ${generated}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${package}.1 ${generated}/changelog
        VERBATIM)
    list(APPEND TAVREL_PACKAGE_FILES ${generated}/${package}.1.gz ${generated}/changelog.gz)
    install(FILES ${generated}/${package}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT ${component})
    install(FILES ${generated}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
add_custom_target(tavrel_package_files ALL DEPENDS ${TAVREL_PACKAGE_FILES})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavrel
        COMPONENT tavrel)

# The desktop: the entry, the icons drawn by tools/draw-pictures --icons, the AppStream record.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tavrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tavrel)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/tavrel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tavrel.png COMPONENT tavrel)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/tavrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tavrel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/example.quillmere.Tavrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tavrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT "Quillmere <support@quillmere.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tavrel simulator)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmere <support@quillmere.example>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quillmere.example/tavrel)
# dpkg-shlibdeps finds the libraries the executables link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_TAVREL_PACKAGE_NAME tavrel)
set(CPACK_DEBIAN_TAVREL_PACKAGE_SECTION video)
# Qt's plugins are loaded at run time and invisible to dpkg-shlibdeps: the SQLite driver keeps
# the settings and the image plugins read the TIFF pictures. The X platform plugin comes with
# libqt6gui6, which the panel links.
set(CPACK_DEBIAN_TAVREL_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-image-formats-plugins")
set(CPACK_DEBIAN_TAVREL_PACKAGE_SUGGESTS kelvane-sim)
set(CPACK_DEBIAN_TAVREL_DESCRIPTION
    "control panel for the Kelvane A/V switching device
Tavrel is the operator's panel for a venue's Kelvane audio/video switching
device on an RS-232 line. It routes video to the monitor, the projector and
the two seating zones, picks the A/V source and the scaler resolution,
splits or joins the zones, routes audio to four outputs, switches the
microphone and assigns eight ports to the zones. Every choice goes to the
device at once and is kept for the next start, which sends the whole state
again. An IR panel plays and teaches remote-control codes.")

set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME kelvane-sim)
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_SIMULATOR_DESCRIPTION
    "simulator of the Kelvane A/V switching device
kelvane-sim plays the Kelvane switching device at the far end of a
pseudo-terminal, so that the Tavrel control panel can be run and tried
without the device. It publishes its port in a folder private to the user,
prints the meaning of every command it receives and keeps the device's
state, which it prints as a table on request and at the end.")

include(CPack)
