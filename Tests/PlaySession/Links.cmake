# A whole Play session in the headless host, its picture received over the stand-in NDI runtime
# and the demo command in-process: the host's rendering, not run under Wine.
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands)
add_dependencies(${Target} OrvixNdiStandIn)
target_compile_definitions(${Target} PRIVATE "ORVIX_TEST_NDI_STANDIN_DIR=\"${ORVIX_NDI_STANDIN_DIR}\"")
set(AreaTestProperties LABELS native-only)
