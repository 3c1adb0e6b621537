# Writes the sample chart collections under each of the creator letters P, A,
# C, B and V (with the chart kit program KIT) into fresh directories below
# DIR, then runs the program FORMATS on the five sample collections, P first.
set(letters P A C B V)
set(collections "")
foreach(letter IN LISTS letters)
  set(out "${DIR}/${letter}")
  file(REMOVE_RECURSE "${out}")
  file(MAKE_DIRECTORY "${out}")
  execute_process(COMMAND "${KIT}" "${out}" --creator ${letter} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the chart kit could not write ${out} under creator ${letter}")
  endif()
  list(APPEND collections "${out}/sample_charts.col")
endforeach()
execute_process(COMMAND "${FORMATS}" ${collections} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the formats program failed (${result})")
endif()
