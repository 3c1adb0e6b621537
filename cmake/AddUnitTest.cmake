find_package(GTest REQUIRED)
include(GoogleTest)

# What every test process runs under: leak checks on, and the first
# sanitizer finding ends the process with a failure.
set(ORVAN_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# orvan_add_test(<name> SOURCES ... LIBS ... [LABEL unit] [SLOW <Suite.Case pattern>...])
# One GoogleTest binary, its cases registered with CTest one by one under
# LABEL. The cases matching a SLOW pattern (GoogleTest filter syntax) are
# labelled slow instead, so that `ctest -LE slow` runs the fast suite alone.
function(orvan_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;SLOW" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  orvan_warnings(${name})
  # The window tests (those on Qt Test) precompile Qt's headers too.
  if("Qt6::Test" IN_LIST T_LIBS)
    orvan_precompiled_headers(${name} GTEST QT QTTEST)
  else()
    orvan_precompiled_headers(${name} GTEST)
  endif()
  if(T_SLOW)
    list(JOIN T_SLOW ":" slow_filter)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "-${slow_filter}"
      PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${ORVAN_TEST_ENVIRONMENT}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "${slow_filter}"
      PROPERTIES LABELS slow ENVIRONMENT "${ORVAN_TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${ORVAN_TEST_ENVIRONMENT}")
  endif()
endfunction()

# orvan_add_program_test(<name> COMMAND <command> [args...] [LABEL capi])
# A test that runs one program or script; it passes when that exits 0.
function(orvan_add_program_test name)
  cmake_parse_arguments(T "" "LABEL" "COMMAND" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL capi)
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${ORVAN_TEST_ENVIRONMENT}")
endfunction()

# orvan_add_export_check(<name> <library target> [LABEL capi] <CheckExports options>...)
# A test that the shared object exports exactly its interface
# (cmake/CheckExports.cmake: -DPATTERN=, -DALSO=, -DEXACT=; lists by commas).
function(orvan_add_export_check name library)
  cmake_parse_arguments(T "" "LABEL" "" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL capi)
  endif()
  orvan_add_program_test(${name} LABEL ${T_LABEL}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIB=$<TARGET_FILE:${library}>
            ${T_UNPARSED_ARGUMENTS} -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()
