# Install layout, desktop integration files and the Debian package.
#
# The programs go to bin/, the desktop entry, AppStream metadata and icons to their freedesktop places
# under share/. Everything else the programs need (schema, seed rows, templates) is compiled in, so
# share/shuolan-hr holds only what other rules put there (the manual). Tests, benchmarks and the
# tools (gallery, demo-data) are not installed.

include(GNUInstallDirs)

set(SHUOLAN_APP_ID io.github.shuolan.hr)

install(TARGETS shuolan-hr shuolan-sql RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${SHUOLAN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${SHUOLAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/shuolan-hr.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are drawn for the window icon (src/CMakeLists.txt); the same files go to the theme.
install(DIRECTORY ${SHUOLAN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shuolan-hr RENAME copyright)

# ---- Debian package: cpack -G DEB in the build folder ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shuolan-hr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Shuolan HR developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "朔岚人事管理系统 - personnel records, payroll and attendance")
set(CPACK_PACKAGE_DESCRIPTION "Shuolan HR (朔岚人事管理系统) is a desktop program for the personnel
office of a company or a school: the employee register with personal, contract
and career data, departments and reference lists, payroll, attendance,
statistics and queries, office tools, Excel exchange, printing, backup and
restore. Its data lives in one SQLite file; shuolan-sql is its console for
administrators and scripts.")
set(SHUOLAN_PACKAGE_MAINTAINER "The Shuolan HR developers <maintainers@shuolan-hr.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SHUOLAN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The linked libraries come from dpkg-shlibdeps; what is loaded at run time by name is declared here:
# the Chinese font every window is drawn in. (Qt's platform and image plugins ship in libqt6gui6,
# which the libraries already bring.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Files are opened with the desktop's programs through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
