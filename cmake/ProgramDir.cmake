# The desktop programs are built into one folder, with links to the shared
# libraries they bind by name at run time, so that a program finds the engine
# in its own folder and one program can start another from there.
set(ORVAN_PROGRAM_DIR "${PROJECT_BINARY_DIR}/bin")

# orvan_program(<target>): builds the program into ORVAN_PROGRAM_DIR.
function(orvan_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ORVAN_PROGRAM_DIR}")
  if(NOT TARGET orvan_program_libraries)
    add_custom_target(orvan_program_libraries
      COMMAND ${CMAKE_COMMAND} -E make_directory "${ORVAN_PROGRAM_DIR}"
      COMMAND ${CMAKE_COMMAND} -E create_symlink "$<TARGET_FILE:orvan32>"
              "${ORVAN_PROGRAM_DIR}/$<TARGET_FILE_NAME:orvan32>"
      COMMAND ${CMAKE_COMMAND} -E create_symlink "$<TARGET_FILE:chart>"
              "${ORVAN_PROGRAM_DIR}/$<TARGET_FILE_NAME:chart>"
      DEPENDS orvan32 chart
      COMMENT "Linking the shared libraries into the program folder")
  endif()
  add_dependencies(${target} orvan_program_libraries)
endfunction()
