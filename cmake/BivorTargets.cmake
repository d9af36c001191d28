# Common settings for every target of the project.

# bivor_target_defaults(<target>): C++20 and the project's warning set.
function(bivor_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  # GCC 12 reports std::string concatenation at -O3 as overlapping memcpy (a known false
  # positive), which would break optimised builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(BIVOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# add_calc_test(<name> SOURCES <files...> LIBS <libs...> LABELS <labels...> [ENV <VAR=VALUE...>])
# Builds one GoogleTest program and registers its tests with CTest. Every test carries a label:
# unit (no window), widget (Qt widgets, offscreen or on a virtual display), package, windows
# (every test of the Windows build, under Wine) or acceptance; scripts/test --fast runs unit and
# widget.
function(add_calc_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "add_calc_test(${name}): give the test its LABELS")
  endif()
  if(CMAKE_CROSSCOMPILING)
    list(APPEND ARG_LABELS windows)
    list(REMOVE_DUPLICATES ARG_LABELS)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  bivor_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    # Each test start under an emulator (Wine) costs far more than a test, so the program runs
    # once, as one CTest test, with all its cases; its output names any case that fails.
    bivor_add_emulated_test(${name} LABELS ${ARG_LABELS} ENV ${ARG_ENV})
    return()
  endif()
  include(GoogleTest)
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENV)
    list(APPEND props ENVIRONMENT "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# bivor_add_emulated_test(<target> [LABELS <labels...>] [ENV <VAR=VALUE...>])
# Registers a cross-built test program as one CTest test, started through BIVOR_EMULATOR_LAUNCHER
# (else CMAKE_CROSSCOMPILING_EMULATOR), in the emulator's environment (BIVOR_EMULATOR_ENV,
# BIVOR_EMULATOR_ENV_MODIFICATION) and after its set-up fixture (BIVOR_EMULATOR_FIXTURE).
function(bivor_add_emulated_test name)
  cmake_parse_arguments(ARG "" "" "LABELS;ENV" ${ARGN})
  if(BIVOR_EMULATOR_LAUNCHER)
    add_test(NAME ${name} COMMAND ${BIVOR_EMULATOR_LAUNCHER} $<TARGET_FILE:${name}> --gtest_brief=1)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set(env ${BIVOR_EMULATOR_ENV} ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(env)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
  if(BIVOR_EMULATOR_ENV_MODIFICATION)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT_MODIFICATION "${BIVOR_EMULATOR_ENV_MODIFICATION}")
  endif()
  if(BIVOR_EMULATOR_FIXTURE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${BIVOR_EMULATOR_FIXTURE})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# bivor_test_cannot_run(<name> <labels> <why>)
# Registers a test that this machine cannot run as one that says why and is skipped: a missing
# tool, the acceptance driver beside the repository or the Linux build shows in every run instead
# of the test vanishing from it.
function(bivor_test_cannot_run name labels why)
  message(STATUS "${name} cannot run here: ${why}")
  add_test(NAME ${name} COMMAND sh -c "echo \"$1 cannot run here: $2\"; exit 77" sh ${name} ${why})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS "${labels}")
endfunction()
