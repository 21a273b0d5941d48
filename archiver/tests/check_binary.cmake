# Checks Windows binaries with objdump -p: every DLL they import is a system DLL
# (no libstdc++, libgcc or libwinpthread needed beside them on a user's disk),
# and EXPORT_FROM exports EXPORT undecorated (no "@16" in the 32-bit build); with
# STDCALL_BYTES, EXPORT is also a stdcall (WINAPI) function taking that many bytes.
#   cmake -DOBJDUMP=... -DBINARIES="a.dll;b.exe" [-DEXPORT_FROM=a.dll -DEXPORT=Unlha [-DSTDCALL_BYTES=16]]
#         -P check_binary.cmake
# objdump speaks the locale's language; the checks read its English words.
set(ENV{LC_ALL} C)
cmake_minimum_required(VERSION 3.20)

set(system_dlls
  kernel32 user32 gdi32 advapi32 shell32 comctl32 comdlg32 ole32 oleaut32 shlwapi
  msvcrt ucrtbase uxtheme imm32 version winmm ws2_32 rpcrt4 bcrypt ntdll hhctrl)

function(objdump_of binary out)
  # objdump translates its headings; the Windows tests run under a Japanese locale.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C "${OBJDUMP}" -p "${binary}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${binary}")
  endif()
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

foreach(binary IN LISTS BINARIES)
  objdump_of("${binary}" dump)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  if(NOT imports)
    message(FATAL_ERROR "${binary}: no import table found")
  endif()
  foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.(dll|ocx)$" "" base "${lower}")
    if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-")
      message(FATAL_ERROR "${binary} imports ${dll}, which is not a system DLL")
    endif()
  endforeach()
  message(STATUS "${binary}: ${imports}")
endforeach()

if(EXPORT_FROM)
  objdump_of("${EXPORT_FROM}" dump)
  if(NOT dump MATCHES "\\[Ordinal/Name Pointer\\] Table[^\n]*\n[^\n]*\\] ${EXPORT}\n")
    message(FATAL_ERROR "${EXPORT_FROM} does not export ${EXPORT} undecorated")
  endif()
  # A 32-bit caller pushes the arguments and leaves them to the callee, as WINAPI
  # says; a cdecl entry would leave them on the caller's stack. The compiler names a
  # stdcall function _Name@bytes in the symbol table (the export drops the suffix).
  if(STDCALL_BYTES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C "${OBJDUMP}" -t "${EXPORT_FROM}"
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT symbols MATCHES "\\(scl +[0-9]+\\)")
      message(FATAL_ERROR "${EXPORT_FROM} has no symbol table to show how ${EXPORT} is called")
    endif()
    if(NOT symbols MATCHES "\\) 0x[0-9a-f]+ _${EXPORT}@${STDCALL_BYTES}\n")
      message(FATAL_ERROR "${EXPORT_FROM}: ${EXPORT} is not a stdcall (WINAPI) function of ${STDCALL_BYTES} argument bytes")
    endif()
  endif()
endif()
