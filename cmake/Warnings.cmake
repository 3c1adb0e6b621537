# Our own code builds warning-free; third-party headers come in as system
# includes and are not affected.
function(orvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
