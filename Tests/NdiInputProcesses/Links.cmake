# The talent receiver against the stand-in runtime with the sender in another process: not under Wine.
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands OrvixNdiStandInTransport)
add_dependencies(${Target} OrvixNdiTestPeer OrvixNdiStandIn)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_NDI_PEER=\"$<TARGET_FILE:OrvixNdiTestPeer>\"")
# The command is absent where the build leaves it out; the area is then left out with it.
if(TARGET orvix-link)
  add_dependencies(${Target} orvix-link)
  target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
endif()
set(AreaTestProperties LABELS native-only)
