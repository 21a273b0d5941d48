# The release folder that a Windows user gets: kapelu.exe, unlha32.dll and the
# program's own readme.txt side by side, and nothing else (the settings file is
# written there when the program first closes).
#
#   cmake --install build/win64 --prefix dist/win64 [--strip]     the folder
#   cmake --build build/win64 --target package                    the same, zipped
#
# scripts/release.sh builds both Windows trees and fills dist/win64 and dist/win32.

# Script mode, the release's own test: cmake -DBUILD=<tree> -DPREFIX=<folder> -P Release.cmake
# installs the tree into the folder and fails unless it holds the three files and no other.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${PREFIX}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --strip
                  RESULT_VARIABLE installed_ok OUTPUT_QUIET)
  if(NOT installed_ok EQUAL 0)
    message(FATAL_ERROR "installing ${BUILD} failed")
  endif()
  file(GLOB_RECURSE installed LIST_DIRECTORIES true RELATIVE "${PREFIX}" "${PREFIX}/*")
  list(SORT installed)
  if(NOT installed STREQUAL "kapelu.exe;readme.txt;unlha32.dll")
    message(FATAL_ERROR "the release folder holds [${installed}], not kapelu.exe, readme.txt and unlha32.dll")
  endif()
  message(STATUS "release folder: ${installed}")
  return()
endif()

if(NOT WIN32 OR NOT TARGET kapelu)
  return()
endif()

install(TARGETS kapelu RUNTIME DESTINATION . COMPONENT release)
if(TARGET unlha32)
  # Its import library is for linkers, not for users: only an explicit request installs it.
  install(TARGETS unlha32 RUNTIME DESTINATION . COMPONENT release
          ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
endif()
if(EXISTS "${PROJECT_SOURCE_DIR}/app/readme.txt")
  install(FILES "${PROJECT_SOURCE_DIR}/app/readme.txt" DESTINATION . COMPONENT release)
endif()

# A folder that needs a runtime DLL beside the system's is no release: the installed
# binaries are checked where they land.
if(CMAKE_OBJDUMP)
  set(release_binaries "\${CMAKE_INSTALL_PREFIX}/kapelu.exe")
  if(TARGET unlha32)
    string(APPEND release_binaries ";\${CMAKE_INSTALL_PREFIX}/unlha32.dll")
  endif()
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DOBJDUMP=${CMAKE_OBJDUMP}
                  \"-DBINARIES=${release_binaries}\" -P \"${PROJECT_SOURCE_DIR}/archiver/tests/check_binary.cmake\"
                  RESULT_VARIABLE imports_checked)
                if(NOT imports_checked EQUAL 0)
                  message(FATAL_ERROR \"the release needs a DLL that Windows does not have\")
                endif()"
          COMPONENT release)
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "kapelu-${CPACK_SYSTEM_NAME}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)

if(KAPELU_TESTS)
  add_test(NAME release_folder COMMAND "${CMAKE_COMMAND}" -DBUILD=${CMAKE_BINARY_DIR}
           -DPREFIX=${CMAKE_BINARY_DIR}/release-test -P "${CMAKE_CURRENT_LIST_FILE}")
endif()
