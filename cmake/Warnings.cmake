# Our own code builds warning-free; third-party headers come in as system
# includes and are not affected. Warnings stop the build only where the
# project asks for it (scripts/test.sh, and so CI): a user's newer or other
# compiler must never refuse to build the tree.
option(ORVAN_WARNINGS_AS_ERRORS "Treat compiler warnings in our own code as errors" OFF)

function(orvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVAN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
