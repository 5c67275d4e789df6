# The pipeline figures send to a receiving process through the stand-in runtime.
target_link_libraries(${Name} PRIVATE OrvixHost)
add_dependencies(${Name} OrvixPictureReceiverPeer OrvixNdiStandIn)
target_compile_definitions(${Name} PRIVATE
  "ORVIX_BENCH_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_BENCH_PICTURE_RECEIVER=\"$<TARGET_FILE:OrvixPictureReceiverPeer>\"")
