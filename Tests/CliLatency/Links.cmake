# "orvix-link latency" in-process against a headless session in a child process, through the
# stand-in runtime: not under Wine (and the command is not built for Windows).
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands)
add_dependencies(${Target} OrvixNdiStandIn)
target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\"")
if(TARGET orvix-link)
  add_dependencies(${Target} orvix-link)
  target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
endif()
set(AreaTestProperties LABELS native-only)
