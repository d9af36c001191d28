# Makes the Wine prefix PREFIX for the cross-built tests unless a complete one is there:
#   cmake -DWINEBOOT=<wineboot> -DWINESERVER=<wineserver> -DPREFIX=<folder> -P WinePrefix.cmake
# The prefix is made beside its place and renamed into it when complete, so an interrupted run
# never leaves a half-made prefix that later runs would take for a good one.
set(ready ${PREFIX}/bivor-prefix-ready)
if(EXISTS ${ready})
  return()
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
# Wine writes the registry when its server ends; wait for that before calling the prefix done.
execute_process(COMMAND ${WINESERVER} -w RESULT_VARIABLE wait_result TIMEOUT 120)
if(NOT boot_result EQUAL 0 OR NOT wait_result EQUAL 0 OR NOT EXISTS ${fresh}/system.reg)
  file(READ ${log} boot_output)
  message(FATAL_ERROR "wineboot could not make a Wine prefix in ${fresh} "
                      "(wineboot: ${boot_result}, wineserver -w: ${wait_result}):\n${boot_output}")
endif()
file(RENAME ${fresh} ${PREFIX})
file(TOUCH ${ready})
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "Wine prefix made in ${PREFIX} (${seconds} s)")
