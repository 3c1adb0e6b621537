# Fails unless the library LIB exports exactly the four plug-in entry points.
# Run with -DNM=<nm> -DLIB=<library>.
execute_process(COMMAND ${NM} -D --defined-only ${LIB}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
  # "<address> <kind> <name>"; the name is the last field.
  if(line MATCHES "([^ ]+)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT exported)
set(expected ORVAN_calculate ORVAN_close ORVAN_info ORVAN_open)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}; expected only: ${expected}")
endif()
