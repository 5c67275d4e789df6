# High warnings for our own targets; third-party code is not held to them.
option(ORVIX_WARNINGS_AS_ERRORS "Fail the build on any warning of our own code (CI)" OFF)
function(orvix_warnings Target)
  if(MSVC)
    target_compile_options(${Target} PRIVATE /W4 $<$<BOOL:${ORVIX_WARNINGS_AS_ERRORS}>:/WX>)
  else()
    target_compile_options(${Target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
      $<$<BOOL:${ORVIX_WARNINGS_AS_ERRORS}>:-Werror>)
    # GCC's sanitizer instrumentation makes this warning fire inside the standard library (<regex>).
    if(ORVIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${Target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()
