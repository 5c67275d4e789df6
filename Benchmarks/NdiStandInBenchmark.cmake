target_link_libraries(${Name} PRIVATE OrvixHost OrvixTestDoubles OrvixNdiStandInTransport)
add_dependencies(${Name} OrvixNdiTestPeer OrvixNdiStandIn)
target_compile_definitions(${Name} PRIVATE
  "ORVIX_BENCH_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_BENCH_NDI_PEER=\"$<TARGET_FILE:OrvixNdiTestPeer>\"")
