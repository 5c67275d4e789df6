# A headless render cluster: orvix-link play nodes in processes of their own, talking on loopback.
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands)
add_dependencies(${Target} OrvixNdiStandIn)
target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\"")
if(TARGET orvix-link)
  add_dependencies(${Target} orvix-link)
  target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
endif()
set(AreaTestProperties LABELS native-only)
