# One static library per source folder, with every .cpp and .h under it, sub-folders included.
function(shuolan_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_precompile_headers(${name} PRIVATE <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <vector> <string>)
endfunction()

# One test program per test folder, linked with the test support library; each test case becomes a CTest test.
function(shuolan_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE shuolan_test_support ${ARGN} GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtCore/QString>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SHUOLAN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# The icon's PNGs drawn at build time, a hicolor theme tree: src/ makes them into the window icon,
# cmake/Install.cmake installs them.
set(SHUOLAN_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)
