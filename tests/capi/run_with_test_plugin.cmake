# Makes a fresh model directory DIR holding only a copy of the test plug-in
# PLUGIN, then runs PROGRAM with WORK, the directory and the further ARGS.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(COPY_FILE "${PLUGIN}" "${DIR}/testplugin.so")
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" "${WORK}" "${DIR}/" ${args} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${WORK} failed (${result})")
endif()
