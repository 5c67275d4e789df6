target_link_libraries(${Name} PRIVATE OrvixHost)
