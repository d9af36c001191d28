# The Windows build: GoogleTest built from its sources with the project's compiler, and, in a
# cross build, the Wine prefix the tests run in.

# GoogleTest from source: a cross build finds no GoogleTest built for Windows on the host.
set(BIVOR_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(EXISTS ${BIVOR_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BIVOR_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# Wine: every test program runs in one prefix under the build folder, made by the first test
# run (a CTest fixture) and kept for the next ones. No display: the tests are console programs
# and Wine's clipboard works without one.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  set(BIVOR_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(BIVOR_EMULATOR_ENV
    WINEPREFIX=${BIVOR_WINEPREFIX}
    WINEDEBUG=-all
    # Wine names files in the host's character set: without UTF-8 (a bare POSIX locale) it
    # cannot make a file whose name is not ASCII.
    LC_ALL=C.UTF-8
    # No Mono, no Gecko, no desktop menu entries: the tests need none of them.
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=)
  set(BIVOR_EMULATOR_ENV_MODIFICATION DISPLAY=unset: WAYLAND_DISPLAY=unset:)
  set(BIVOR_EMULATOR_FIXTURE wine_prefix)
  set(BIVOR_EMULATOR_LAUNCHER sh ${PROJECT_SOURCE_DIR}/cmake/run-under-wine.sh
                              ${CMAKE_CROSSCOMPILING_EMULATOR})
  get_filename_component(wine_bin ${CMAKE_CROSSCOMPILING_EMULATOR} DIRECTORY)
  find_program(BIVOR_WINEBOOT NAMES wineboot wineboot-stable HINTS ${wine_bin} REQUIRED)
  find_program(BIVOR_WINESERVER NAMES wineserver wineserver-stable HINTS ${wine_bin} /usr/lib/wine
               REQUIRED)
  add_test(NAME wine_prefix
    COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR} -DWINEBOOT=${BIVOR_WINEBOOT} -DWINESERVER=${BIVOR_WINESERVER}
            -DPREFIX=${BIVOR_WINEPREFIX} -P ${PROJECT_SOURCE_DIR}/cmake/WinePrefix.cmake)
  set_tests_properties(wine_prefix PROPERTIES
    FIXTURES_SETUP wine_prefix
    LABELS windows
    ENVIRONMENT "${BIVOR_EMULATOR_ENV}"
    ENVIRONMENT_MODIFICATION "${BIVOR_EMULATOR_ENV_MODIFICATION}"
    TIMEOUT 600)
endif()
