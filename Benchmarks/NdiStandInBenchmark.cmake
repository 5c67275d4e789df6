include(${CMAKE_SOURCE_DIR}/cmake/OrvixNdiTestPeer.cmake)
orvix_ndi_test_peer()
target_include_directories(${Name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
target_link_libraries(${Name} PRIVATE OrvixHost OrvixNdiStandInTransport)
add_dependencies(${Name} OrvixNdiTestPeer OrvixNdiStandIn)
target_compile_definitions(${Name} PRIVATE
  "ORVIX_BENCH_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_BENCH_NDI_PEER=\"$<TARGET_FILE:OrvixNdiTestPeer>\"")
