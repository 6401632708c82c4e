# The HTML manual opened by 使用手册: its pages, the window pictures taken by the gallery, and their install rules.
#
# The pictures are not kept in the source tree: every build runs the gallery offscreen on a demo
# program directory and lays its pictures beside the pages in ${CMAKE_BINARY_DIR}/manual, so the
# manual always shows the windows as this build draws them.
include(GNUInstallDirs)

set(SHUOLAN_MANUAL_DIR ${CMAKE_BINARY_DIR}/manual)
file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/manual/*.html
                                         ${PROJECT_SOURCE_DIR}/resources/manual/*.css)
set(manual_stamp ${CMAKE_BINARY_DIR}/manual.stamp)

# The folder is made afresh, so a picture of a window that no longer exists does not linger.
add_custom_command(
  OUTPUT ${manual_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SHUOLAN_MANUAL_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:gallery> ${SHUOLAN_MANUAL_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${manual_pages} ${SHUOLAN_MANUAL_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${manual_stamp}
  DEPENDS gallery ${manual_pages}
  COMMENT "Taking the window pictures and laying out the manual in ${SHUOLAN_MANUAL_DIR}"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${manual_stamp})

# The program looks for the build tree's manual when none is installed beside it.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/AppCommands.cpp TARGET_DIRECTORY shuolan_app
  PROPERTIES COMPILE_DEFINITIONS "SHUOLAN_BUILD_MANUAL_DIR=\"${SHUOLAN_MANUAL_DIR}\"")

# The manual's test reads the pages and pictures this build laid out.
if(TARGET app_tests)
  add_dependencies(app_tests manual)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/app/ManualTest.cpp TARGET_DIRECTORY app_tests
    PROPERTIES COMPILE_DEFINITIONS "SHUOLAN_BUILD_MANUAL_DIR=\"${SHUOLAN_MANUAL_DIR}\"")
endif()

install(DIRECTORY ${SHUOLAN_MANUAL_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/shuolan-hr/manual)
