# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two ways a test is registered, used by the tests, the benchmarks and the fuzz run alike.
# Each call names the test's one label (unit, widget, xvfb, wayland, package, bench or fuzz, so
# that `ctest -L` picks a kind) and any environment it runs with. Every test also runs on Qt's
# offscreen platform unless its command says otherwise (cmake/OffscreenTests.cmake); the tests
# on a real X server name scripts/xvfb.sh in their command, those on a Wayland compositor
# scripts/wayland.sh.
include(GoogleTest)

# wiggan_gtest_cases(program LABEL label [ENVIRONMENT var=value...] [PREFIX text]
# [SUFFIX text] [FILTER pattern]): each GoogleTest case of the program (those the GoogleTest
# filter pattern names, where given) as a CTest test, listed when CTest runs, under its plain
# name (no parameter values appended) between the prefix and the suffix.
function(wiggan_gtest_cases program)
  cmake_parse_arguments(T "" "LABEL;PREFIX;SUFFIX;FILTER" "ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL OR T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "wiggan_gtest_cases(${program}): one LABEL, then only ENVIRONMENT, "
                        "PREFIX, SUFFIX or FILTER; got ${T_UNPARSED_ARGUMENTS}")
  endif()
  set(filter)
  if(T_FILTER)
    set(filter TEST_FILTER ${T_FILTER})
  endif()
  set(properties LABELS ${T_LABEL})
  # gtest_discover_tests flattens a list given as one property's value, so that all but the
  # first variable would be lost: each variable goes in as a property of its own.
  foreach(variable IN LISTS T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT ${variable})
  endforeach()
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES ${filter}
    TEST_PREFIX "${T_PREFIX}" TEST_SUFFIX "${T_SUFFIX}" PROPERTIES ${properties})
endfunction()

# wiggan_command_test(name LABEL label [ENVIRONMENT var=value...] [TIMEOUT seconds]
# [SKIP_RETURN_CODE code] COMMAND ...): one command as one test, passed when it exits with 0,
# skipped when it exits with the skip code.
function(wiggan_command_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT;SKIP_RETURN_CODE" "ENVIRONMENT;COMMAND" ${ARGN})
  if(NOT T_LABEL OR NOT T_COMMAND OR T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "wiggan_command_test(${name}): one LABEL and a COMMAND, besides only "
                        "ENVIRONMENT, TIMEOUT or SKIP_RETURN_CODE; got ${T_UNPARSED_ARGUMENTS}")
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL})
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_SKIP_RETURN_CODE)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${T_SKIP_RETURN_CODE})
  endif()
endfunction()
