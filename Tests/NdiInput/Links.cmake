# The synthetic talent lives in the headless host. Everything here runs in one process, under Wine too.
target_link_libraries(${Target} PRIVATE OrvixHost)
