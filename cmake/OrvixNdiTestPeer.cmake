# The second process of the NDI tests and benchmark (Tests/Support/NdiPeer). Defined once,
# by whichever of Tests or Benchmarks asks first.
function(orvix_ndi_test_peer)
  if(TARGET OrvixNdiTestPeer)
    return()
  endif()
  add_executable(OrvixNdiTestPeer ${CMAKE_SOURCE_DIR}/Tests/Support/NdiPeer/NdiTestPeer.cpp)
  target_include_directories(OrvixNdiTestPeer PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  target_link_libraries(OrvixNdiTestPeer PRIVATE OrvixCore OrvixNdiStandInTransport)
  add_dependencies(OrvixNdiTestPeer OrvixNdiStandIn OrvixNdiStandInSendOnly)
  orvix_warnings(OrvixNdiTestPeer)
endfunction()
