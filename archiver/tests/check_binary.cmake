# Checks a Windows binary with objdump -p: every imported DLL is a system DLL
# (no libstdc++, libgcc or libwinpthread beside it on a user's disk), and, with
# EXPORT set, that the binary exports that name undecorated (no "@16").
#   cmake -DOBJDUMP=... -DBINARY=... [-DEXPORT=Unlha] -P check_binary.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${OBJDUMP}" -p "${BINARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${BINARY}")
endif()

set(system_dlls
  kernel32 user32 gdi32 advapi32 shell32 comctl32 comdlg32 ole32 oleaut32 shlwapi
  msvcrt ucrtbase uxtheme imm32 version winmm ws2_32 rpcrt4 bcrypt ntdll hhctrl)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${BINARY}: no import table found")
endif()
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  string(REGEX REPLACE "\\.(dll|ocx)$" "" base "${lower}")
  if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${BINARY} imports ${dll}, which is not a system DLL")
  endif()
endforeach()

if(EXPORT)
  if(NOT dump MATCHES "\\[Ordinal/Name Pointer\\] Table[^\n]*\n[^\n]*\\] ${EXPORT}\n")
    message(FATAL_ERROR "${BINARY} does not export ${EXPORT} undecorated")
  endif()
endif()
message(STATUS "${BINARY}: imports ${imports}")
