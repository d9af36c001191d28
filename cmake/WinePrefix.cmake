# Makes the Wine prefix PREFIX for the cross-built tests unless a complete one is there:
#   cmake -DWINE=<wine> -DWINEBOOT=<wineboot> -DWINESERVER=<wineserver> -DPREFIX=<folder>
#         -P WinePrefix.cmake
# The prefix is made beside its place and renamed into it when complete, so an interrupted run
# never leaves a half-made prefix that later runs would take for a good one.
#
# Its X11 driver takes the focus as the X server gives it (UseTakeFocus=N) rather than only when
# the window manager offers it (WM_TAKE_FOCUS). With Wine's default, a window given the X focus
# by XSetInputFocus alone (`xdotool windowfocus`, as a test driver does after another program's
# window went away under it) is not Wine's active window, and typed keys go to the window that
# was active before, even one already destroyed: a test's Esc then never reaches the calculator.
# On Windows the window with the keyboard focus is always the active one; this setting makes
# Wine keep to that. The settings the prefix was made with are written into its ready mark, so a
# prefix made with other settings is made anew.
set(settings "UseTakeFocus=N")
set(ready ${PREFIX}/bivor-prefix-ready)
if(EXISTS ${ready})
  file(READ ${ready} made_with)
  if(made_with STREQUAL settings)
    return()
  endif()
endif()

set(fresh ${PREFIX}.new)
file(REMOVE_RECURSE ${PREFIX} ${fresh})
set(ENV{WINEPREFIX} ${fresh})
string(TIMESTAMP started "%s")
# Wine's background processes inherit the output; a file, unlike a pipe, does not keep this
# step waiting for them.
set(log ${PREFIX}.log)
execute_process(COMMAND ${WINEBOOT} -i RESULT_VARIABLE boot_result TIMEOUT 300
                OUTPUT_FILE ${log} ERROR_FILE ${log})
execute_process(COMMAND ${WINE} reg add "HKCU\\Software\\Wine\\X11 Driver" /v UseTakeFocus
                        /t REG_SZ /d N /f
                RESULT_VARIABLE reg_result TIMEOUT 120 OUTPUT_FILE ${log}.reg ERROR_FILE ${log}.reg)
# Wine writes the registry when its server ends; wait for that before calling the prefix done.
execute_process(COMMAND ${WINESERVER} -w RESULT_VARIABLE wait_result TIMEOUT 120)
if(NOT boot_result EQUAL 0 OR NOT reg_result EQUAL 0 OR NOT wait_result EQUAL 0
   OR NOT EXISTS ${fresh}/system.reg)
  file(READ ${log} boot_output)
  message(FATAL_ERROR "wineboot could not make a Wine prefix in ${fresh} "
                      "(wineboot: ${boot_result}, reg add: ${reg_result}, wineserver -w: ${wait_result}):\n${boot_output}")
endif()
file(RENAME ${fresh} ${PREFIX})
file(WRITE ${ready} ${settings})
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "Wine prefix made in ${PREFIX} (${seconds} s)")
