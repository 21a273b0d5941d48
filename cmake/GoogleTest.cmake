# GoogleTest from Debian's source package, built with our own compiler so that the
# MinGW tree gets Windows test binaries and the sanitizer tree an instrumented copy.
set(KAPELU_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
if(EXISTS "${KAPELU_GTEST_SOURCE}/CMakeLists.txt")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory("${KAPELU_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL)
else()
  include(FetchContent)
  FetchContent_Declare(googletest URL https://github.com/google/googletest/archive/refs/tags/v1.14.0.zip)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  FetchContent_MakeAvailable(googletest)
endif()
include(GoogleTest)

# Every test has a TIMEOUT, so that one that hangs fails within minutes instead of
# CTest's 1500 s: at the end of each folder that adds tests, those that set none get
# KAPELU_TEST_TIMEOUT. kapelu_test arranges it for its folder; a folder that adds
# tests with add_test alone calls kapelu_give_tests_a_timeout() once.
set(KAPELU_TEST_TIMEOUT 300)
function(kapelu_set_missing_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${KAPELU_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()
function(kapelu_give_tests_a_timeout)
  get_property(scheduled DIRECTORY PROPERTY KAPELU_TIMEOUTS_SCHEDULED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY KAPELU_TIMEOUTS_SCHEDULED ON)
    cmake_language(DEFER CALL kapelu_set_missing_timeouts)
  endif()
endfunction()

# kapelu_test(NAME SOURCES... LIBS ...): one GoogleTest binary, registered with CTest.
# Under MinGW, CTest runs it through the Wine emulator of the toolchain file.
function(kapelu_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  kapelu_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(environment "KAPELU_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # Under Wine the Recycle Bin is the desktop trash of $XDG_DATA_HOME: the tests get one
  # of their own in the build tree, never the trash of the user who runs them.
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-data-home")
    list(APPEND environment "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  kapelu_give_tests_a_timeout()
endfunction()
