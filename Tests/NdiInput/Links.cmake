# The talent receiver thread against the in-process fake runtime: one process, under Wine too.
target_link_libraries(${Target} PRIVATE OrvixHost)
