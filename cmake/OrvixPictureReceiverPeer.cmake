# The receiving process of the picture output's end-to-end test and benchmark
# (Tests/Support/PictureReceiver). Defined once, by whichever of Tests or Benchmarks asks first.
function(orvix_picture_receiver_peer)
  if(TARGET OrvixPictureReceiverPeer)
    return()
  endif()
  add_executable(OrvixPictureReceiverPeer ${CMAKE_SOURCE_DIR}/Tests/Support/PictureReceiver/PictureReceiverPeer.cpp)
  target_link_libraries(OrvixPictureReceiverPeer PRIVATE OrvixCore)
  add_dependencies(OrvixPictureReceiverPeer OrvixNdiStandIn)
  orvix_warnings(OrvixPictureReceiverPeer)
endfunction()
