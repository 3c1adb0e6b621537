# Every shared deliverable hides all symbols but its interface: hidden
# visibility at compile time, and a linker version script naming exactly the
# exported functions. Each deliverable then keeps its own copy of the support
# library's process-wide state.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

function(orvan_export_map target map_file)
  target_link_options(${target} PRIVATE "-Wl,--version-script=${map_file}" "-Wl,--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map_file}")
endfunction()
