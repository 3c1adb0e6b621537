# Fails when the shared object LIB exports a symbol that does not match the
# regular expression PATTERN and is not in the list ALSO, or when it exports
# nothing. With EXACT (a list), the exports must be exactly those names. Lists
# are separated by commas (or semicolons). Run with -DNM=<nm> -DLIB=<library> and the options:
#   cmake -DNM=nm -DLIB=libx.so -DPATTERN=^X_ [-DALSO=name] -P CheckExports.cmake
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
if(NOT exported)
  message(FATAL_ERROR "${LIB} exports nothing")
endif()

string(REPLACE "," ";" ALSO "${ALSO}")

if(DEFINED EXACT)
  list(SORT exported)
  string(REPLACE "," ";" expected "${EXACT}")
  list(SORT expected)
  if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exported: ${exported}; expected only: ${expected}")
  endif()
  return()
endif()

set(foreign)
foreach(name IN LISTS exported)
  set(allowed FALSE)
  if(name MATCHES "${PATTERN}")
    set(allowed TRUE)
  endif()
  foreach(extra IN LISTS ALSO)
    if(name STREQUAL extra)
      set(allowed TRUE)
    endif()
  endforeach()
  if(NOT allowed)
    list(APPEND foreign "${name}")
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${LIB} exports names outside its interface: ${foreign}")
endif()
list(LENGTH exported count)
message(STATUS "${count} interface functions exported, nothing else")
