# Runs the client PROGRAM on the model directory DIR once per case below: it
# opens the aircraft named and ends, by returning from main or by exit, with
# its own status and its aircraft still open. Each run must end with exactly
# that status and print nothing on standard error, where the allocator and
# the sanitizers report. Every failing case is named before the test fails.

# Each case: how the client ends, its status, the models it opens (71 the
# twin trainer, 150 and 151 the rotorcraft, 165 the Tessily plug-in; "every"
# one aircraft of each model in the directory; "closed:" an aircraft opened,
# calculated and closed again, after which the plug-in library is loaded
# afresh).
set(cases
  "return 7 71"
  "return 7 150"
  "return 7 151"
  "return 7 165"
  "exit 9 165"
  "return 0 165"
  "return 11 165 165"
  "exit 13 165 71 165"
  "return 17 every"
  "exit 19 every"
  "exit 0 every 165"
  "return 21 closed:165 165"
  "exit 23 closed:165 closed:165 71 165"
  "exit 25 165 closed:71 closed:165 165")

set(failed "")
foreach(case IN LISTS cases)
  separate_arguments(arguments UNIX_COMMAND "${case}")
  list(GET arguments 1 expected)
  execute_process(COMMAND "${PROGRAM}" "${DIR}/" ${arguments}
                  RESULT_VARIABLE result
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT "${result}" STREQUAL "${expected}")
    string(APPEND failed "\n  ${case}: ended with ${result}, not ${expected}\n${errors}")
  elseif(NOT errors STREQUAL "")
    string(APPEND failed "\n  ${case}: printed on standard error:\n${errors}")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "a client ending with aircraft open:${failed}")
endif()
