# The stand-in and the talent-side load across real processes: not under Wine.
target_link_libraries(${Target} PRIVATE OrvixHost OrvixNdiStandInTransport)
add_dependencies(${Target} OrvixNdiTestPeer OrvixNdiStandIn OrvixNdiStandInSendOnly)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_NDI_SENDONLY_DIR=\"${ORVIX_NDI_STANDIN_SENDONLY_DIR}\""
  "ORVIX_TEST_NDI_PEER=\"$<TARGET_FILE:OrvixNdiTestPeer>\"")
set(AreaTestProperties LABELS native-only)
if(TARGET orvix-link)
  add_dependencies(${Target} orvix-link)
  target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
endif()
