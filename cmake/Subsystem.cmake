# Every subsystem folder has the same layout, so one function builds any of them:
#
#   rules/*.cpp        portable rules, no <windows.h>  -> static library <name>_rules (every tree)
#   rules/*_test.cpp   their tests                      -> <name>_rules_test (every tree; under Wine in MinGW)
#   *.cpp              Win32 code                       -> static library <name>_win (Windows only)
#   *_test.cpp         its tests against the real API   -> <name>_win_test (Windows only, under Wine)
#   main.cpp           a program's entry point, never part of a library
#
# Libraries name what they use with RULES_DEPS and WIN_DEPS, which point one way
# (app -> viewer, fontdlg, sysfolders -> platform); a Windows test links its own
# layer and what lies under it.
function(kapelu_subsystem name)
  cmake_parse_arguments(S "" "" "RULES_DEPS;WIN_DEPS;TEST_DEPS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  file(GLOB rules_src CONFIGURE_DEPENDS "${dir}/rules/*.cpp")
  set(rules_tests ${rules_src})
  list(FILTER rules_src EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER rules_tests INCLUDE REGEX "_test\\.cpp$")
  if(rules_src)
    add_library(${name}_rules STATIC ${rules_src})
    target_include_directories(${name}_rules PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name}_rules PUBLIC ${S_RULES_DEPS})
    kapelu_warnings(${name}_rules)
  endif()
  if(rules_tests AND KAPELU_TESTS)
    kapelu_test(${name}_rules_test SOURCES ${rules_tests} LIBS ${name}_rules ${S_TEST_DEPS})
  endif()

  if(WIN32)
    file(GLOB win_src CONFIGURE_DEPENDS "${dir}/*.cpp")
    set(win_tests ${win_src})
    list(FILTER win_src EXCLUDE REGEX "(_test|/main)\\.cpp$")
    list(FILTER win_tests INCLUDE REGEX "_test\\.cpp$")
    if(win_src)
      add_library(${name}_win STATIC ${win_src})
      target_include_directories(${name}_win PUBLIC "${PROJECT_SOURCE_DIR}")
      if(TARGET ${name}_rules)
        target_link_libraries(${name}_win PUBLIC ${name}_rules)
      endif()
      target_link_libraries(${name}_win PUBLIC ${S_WIN_DEPS})
      kapelu_warnings(${name}_win)
    endif()
    if(win_tests AND KAPELU_TESTS)
      kapelu_test(${name}_win_test SOURCES ${win_tests} LIBS ${name}_win ${S_TEST_DEPS})
    endif()
  endif()
endfunction()

# kapelu_keep_beside(PROGRAM FILE_OR_DLL_TARGET): a copy of a file, or of a DLL
# target's file, in the folder of a program that loads or opens it from there. The
# copy is a build step of its own, redone whenever its source changes: a POST_BUILD
# step of the program would run only when the program is linked again, and leave
# an old unlha32.dll beside an unchanged kapelu.exe or test program.
function(kapelu_keep_beside program item)
  get_target_property(folder ${program} BINARY_DIR)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)  # Visual Studio puts each configuration's programs in a folder of its own
    string(APPEND folder "/$<CONFIG>")
  endif()
  if(TARGET ${item})
    set(source "$<TARGET_FILE:${item}>")
    get_target_property(name ${item} OUTPUT_NAME)
    set(name "${name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  else()
    set(source "${item}")
    get_filename_component(name "${item}" NAME)
  endif()
  add_custom_command(OUTPUT "${folder}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${folder}/${name}"
    DEPENDS ${item} VERBATIM)
  add_custom_target(${program}_beside_${name} DEPENDS "${folder}/${name}")
  add_dependencies(${program} ${program}_beside_${name})
endfunction()
