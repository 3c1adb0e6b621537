# Any sanitizer finding ends the process with a failure, so a test that
# trips one fails rather than printing and carrying on.
if(ORVAN_SANITIZE)
  set(_orvan_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_orvan_san})
  add_link_options(${_orvan_san})
endif()
