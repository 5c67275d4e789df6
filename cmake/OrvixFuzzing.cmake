option(ORVIX_BUILD_FUZZERS "Build the libFuzzer targets in Fuzz/ (clang only)" OFF)
if(ORVIX_BUILD_FUZZERS)
  # Coverage for libFuzzer and the address and undefined-behaviour checks in every library the
  # targets reach, not only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
