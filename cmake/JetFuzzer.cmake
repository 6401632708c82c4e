# The libFuzzer target of the Jet front end, where the compiler is clang. The Jet sources are compiled
# into it again, with libFuzzer's coverage and the address and undefined-behaviour sanitizers; the
# project's own libraries stay as they are. scripts/fuzz-jet.sh configures a clang build and runs it.
option(SHUOLAN_BUILD_FUZZER "Build the libFuzzer target of the Jet front end (clang only)" ON)
if(SHUOLAN_BUILD_FUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  file(GLOB jet_fuzzer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/jet/*.cpp)
  add_executable(jet_fuzzer ${PROJECT_SOURCE_DIR}/tests/platform/jet/fuzz/jet_fuzzer.cpp ${jet_fuzzer_sources})
  target_include_directories(jet_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests/platform/jet)
  set(jet_fuzzer_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(jet_fuzzer PRIVATE ${jet_fuzzer_flags})
  target_link_options(jet_fuzzer PRIVATE ${jet_fuzzer_flags})
  target_link_libraries(jet_fuzzer PRIVATE Qt6::Core SQLite::SQLite3)
endif()
