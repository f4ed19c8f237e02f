# The files a desktop and a plugin writer expect of an installed Vorkel, and
# the Debian package (scripts/package: cpack -G DEB in a build folder).

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

# The desktop entry, its icon in the hicolor theme and the AppStream metainfo;
# the test file type, which the desktop entry opens.
install(FILES ${packaging}/org.vorkel.vorkel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/org.vorkel.vorkel.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME org.vorkel.vorkel.xml)
install(FILES ${packaging}/vorkel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging}/org.vorkel.vorkel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages carry the version, and are installed compressed as Debian
# expects them (gzip -9n: no name or time stamp, so the bytes are the same on
# every build).
set(manual_pages)
foreach(page vorkel.1 vorkel-tool.1)
  configure_file(${packaging}/${page} ${generated}/${page} @ONLY)
  add_custom_command(OUTPUT ${generated}/${page}.gz
                     COMMAND gzip -9nkf ${generated}/${page}
                     DEPENDS ${generated}/${page}
                     COMMENT "Compressing the manual page ${page}" VERBATIM)
  list(APPEND manual_pages ${generated}/${page}.gz)
  install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})

# For plugin writers: pkg-config's vorkel-plugin and CMake's VorkelPlugin
# package, both only the header and where plugins go. They find the header
# relative to where they are installed, so they work under any prefix.
file(RELATIVE_PATH VORKEL_PC_TO_PREFIX "/${CMAKE_INSTALL_DATADIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" VORKEL_PC_TO_PREFIX "${VORKEL_PC_TO_PREFIX}")
configure_file(${packaging}/vorkel-plugin.pc.in ${generated}/vorkel-plugin.pc @ONLY)
install(FILES ${generated}/vorkel-plugin.pc DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig)
set(cmake_package_dir ${CMAKE_INSTALL_DATADIR}/cmake/VorkelPlugin)
file(RELATIVE_PATH VORKEL_CMAKE_TO_PREFIX "/${cmake_package_dir}" "/")
string(REGEX REPLACE "/$" "" VORKEL_CMAKE_TO_PREFIX "${VORKEL_CMAKE_TO_PREFIX}")
configure_file(${packaging}/VorkelPluginConfig.cmake.in ${generated}/VorkelPluginConfig.cmake
               @ONLY)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${generated}/VorkelPluginConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${generated}/VorkelPluginConfig.cmake ${generated}/VorkelPluginConfigVersion.cmake
        DESTINATION ${cmake_package_dir})

# The Debian package: vorkel_<version>_amd64.deb, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorkel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Vorkel developers <vorkel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for multiple-choice tests")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorkel builds multiple-choice tests (questions with answers marked right or
wrong), saves them as XML files and exports them through plugins: an HTML
self-test page, a printable PDF sheet, Moodle GIFT and XML, Aiken, QTI 2.1 and
QTI 1.2 for Canvas.
The interface comes in English, German, Spanish, French and Russian.
vorkel-tool checks and exports tests from the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries alone do not tell: the SVG plugins of Qt draw the window
# icon, and Qt's translations give its own buttons and dialogs the language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Chinese, Japanese and Korean, and emoji in black and white (a PDF cannot
# take colour emoji), for the printable test.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk, fonts-symbola")
include(CPack)
