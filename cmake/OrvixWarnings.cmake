# High warnings for our own targets; third-party code is not held to them.
function(orvix_warnings Target)
  if(MSVC)
    target_compile_options(${Target} PRIVATE /W4)
  else()
    target_compile_options(${Target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  endif()
endfunction()
