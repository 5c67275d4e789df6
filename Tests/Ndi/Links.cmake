# Search, load and the stand-in within one process: these also run under Wine in the Windows build.
target_link_libraries(${Target} PRIVATE OrvixNdiStandInTransport)
add_dependencies(${Target} OrvixNdiStandIn OrvixNdiStandInSendOnly)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_NDI_SENDONLY_DIR=\"${ORVIX_NDI_STANDIN_SENDONLY_DIR}\"")
# FIFOs and links in the announcement folder: made with the POSIX calls.
if(NOT WIN32)
  target_sources(${Target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Posix/AnnouncementFileTest.cpp)
endif()
