# The outside programs the tests run. A test that needs one is never left
# out where it is missing: the configure stops and names the Debian package
# to install (scripts/deps.sh installs every one).

function(orvan_missing_test_program what package)
  message(FATAL_ERROR "The tests need ${what} (Debian package ${package}, which scripts/deps.sh "
    "installs): install it, or configure with -DORVAN_BUILD_TESTS=OFF.")
endfunction()

# orvan_require_test_program(<variable> <program> <package>): the program's
# path in <variable>.
function(orvan_require_test_program variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    orvan_missing_test_program(${program} ${package})
  endif()
endfunction()

# orvan_add_display_test(<name> <screen> <environment>): the window test
# program <name> registered as one test (label qt) that runs on a virtual X
# display of the given screen, under xvfb-run with the xauth it runs.
function(orvan_add_display_test name screen environment)
  orvan_require_test_program(ORVAN_XVFB_RUN xvfb-run xvfb)
  orvan_require_test_program(ORVAN_XAUTH xauth xauth)
  orvan_warnings(${name})
  orvan_precompiled_headers(${name} GTEST QT QTTEST)
  add_test(NAME ${name}
    COMMAND ${ORVAN_XVFB_RUN} -a -s "-screen 0 ${screen}" $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS qt ENVIRONMENT "${environment}")
endfunction()

# orvan_require_openpyxl(<variable>): in <variable> a python3 that imports
# openpyxl, which reads workbooks back; the system's own first, where
# Debian's package puts it.
function(orvan_require_openpyxl variable)
  find_program(${variable} NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT ${variable})
    find_program(${variable} NAMES python3)
  endif()
  if(NOT ${variable})
    orvan_missing_test_program(python3 python3)
  endif()
  execute_process(COMMAND ${${variable}} -c "import openpyxl"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    orvan_missing_test_program("openpyxl for ${${variable}}" python3-openpyxl)
  endif()
endfunction()
