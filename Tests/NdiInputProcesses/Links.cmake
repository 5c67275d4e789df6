# The talent receiver against the stand-in runtime with the sender in another process: not under Wine.
include(${CMAKE_SOURCE_DIR}/cmake/OrvixNdiTestPeer.cmake)
orvix_ndi_test_peer()
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands OrvixNdiStandInTransport)
add_dependencies(${Target} OrvixNdiTestPeer OrvixNdiStandIn orvix-link)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_NDI_PEER=\"$<TARGET_FILE:OrvixNdiTestPeer>\""
  "ORVIX_TEST_ORVIX_LINK=\"$<TARGET_FILE:orvix-link>\"")
set(AreaTestProperties LABELS native-only)
