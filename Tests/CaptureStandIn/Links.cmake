# The sender's own runtime load against the stand-in library, within one process.
target_link_libraries(${Target} PRIVATE OrvixHost)
add_dependencies(${Target} OrvixNdiStandIn OrvixNdiStandInSendOnly)
target_compile_definitions(${Target} PRIVATE
  "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\""
  "ORVIX_TEST_NDI_SENDONLY_DIR=\"${ORVIX_NDI_STANDIN_SENDONLY_DIR}\"")
