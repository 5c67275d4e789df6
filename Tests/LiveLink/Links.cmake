target_link_libraries(${Target} PRIVATE OrvixHost)
