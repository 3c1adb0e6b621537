# Every shared deliverable hides all symbols but its interface: hidden
# visibility at compile time, and a linker version script naming exactly the
# exported functions. Each deliverable then keeps its own copy of the support
# library's process-wide state.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

function(orvan_export_map target map_file)
  target_link_options(${target} PRIVATE "-Wl,--version-script=${map_file}")
  # clang leaves a sanitized library's runtime calls to the program that
  # loads it (the fuzz programs load the plug-in), so only other builds can
  # insist that every symbol resolves at link time.
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (ORVAN_SANITIZE OR ORVAN_BUILD_FUZZ)))
    target_link_options(${target} PRIVATE "-Wl,--no-undefined")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map_file}")
endfunction()
