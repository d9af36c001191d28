# Checks that the manifest built into a Windows program declares what the program relies on:
# long paths (a program folder deeper than MAX_PATH still takes its export file).
#   cmake -DPROGRAM=<program.exe> -P check_manifest.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${PROGRAM} manifest REGEX "longPathAware")
if(NOT manifest MATCHES "<longPathAware[^>]*>true</longPathAware>")
  message(FATAL_ERROR "${PROGRAM}'s manifest does not declare long paths: '${manifest}'")
endif()
message(STATUS "${PROGRAM} declares long paths")
