# Checks that a Windows program imports only DLLs every Windows has, so that the one .exe runs
# on its own: no C++ runtime, libgcc or threads DLL of the compiler travels with it.
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<program.exe> -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
set(system_dlls
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll
  oleacc.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll
  windowscodecs.dll ucrtbase.dll)
set(found "")
set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  list(APPEND found ${dll})
  # the C runtime's API sets (api-ms-win-crt-*.dll) are part of Windows 10
  if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(NOT "kernel32.dll" IN_LIST found)
  message(FATAL_ERROR "no imports read from ${PROGRAM} (found: ${found})")
endif()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that are not part of Windows: ${foreign}")
endif()
message(STATUS "${PROGRAM} imports only system DLLs: ${found}")
