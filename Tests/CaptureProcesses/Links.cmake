# The picture output to a receiving process through the stand-in: not under Wine.
target_link_libraries(${Target} PRIVATE OrvixHost)
add_dependencies(${Target} OrvixPictureReceiverPeer OrvixNdiStandIn)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_PICTURE_RECEIVER=\"$<TARGET_FILE:OrvixPictureReceiverPeer>\"")
set(AreaTestProperties LABELS native-only)
