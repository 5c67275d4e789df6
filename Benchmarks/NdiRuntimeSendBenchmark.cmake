# Our picture path against the NDI runtime's own send, on the runtime the run chooses (the
# stand-in unless ORVIX_TEST_NDI_RUNTIME_DIR names another); a receiving orvix-link process.
target_link_libraries(${Name} PRIVATE OrvixTestDoubles OrvixHost)
add_dependencies(${Name} OrvixNdiStandIn)
target_compile_definitions(${Name} PRIVATE "ORVIX_BENCH_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\"")
if(TARGET orvix-link)
  add_dependencies(${Name} orvix-link)
  target_compile_definitions(${Name} PRIVATE "ORVIX_BENCH_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
endif()
