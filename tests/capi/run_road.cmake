# Makes a fresh model directory DIR from the sample models (written by the
# model kit program KIT) and, when PLUGIN names one, a copy of the test
# plug-in, then runs the road program ROAD on it.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${KIT}" "${DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the model kit could not write ${DIR}")
endif()
if(PLUGIN)
  file(COPY_FILE "${PLUGIN}" "${DIR}/testplugin.so")
endif()
execute_process(COMMAND "${ROAD}" "${DIR}/" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the road failed (${result})")
endif()
