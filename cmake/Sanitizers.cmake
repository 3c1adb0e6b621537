# Any sanitizer finding ends the process with a failure, so a test that
# trips one fails rather than printing and carrying on. float-cast-overflow
# is named because g++ leaves it out of "undefined": a float converted to an
# integer it does not fit is undefined behaviour too.
set(ORVAN_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
if(ORVAN_SANITIZE)
  add_compile_options(${ORVAN_SANITIZER_FLAGS})
  add_link_options(${ORVAN_SANITIZER_FLAGS})
endif()

# The fuzz build: the sanitizers above, and coverage for libFuzzer in every
# object, so that the fuzz programs see into the libraries.
if(ORVAN_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVAN_BUILD_FUZZ needs clang (libFuzzer)")
  endif()
  if(NOT ORVAN_SANITIZE)
    add_compile_options(${ORVAN_SANITIZER_FLAGS})
    add_link_options(${ORVAN_SANITIZER_FLAGS})
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
