# The tracking datagrams are encoded with the host's encoder.
target_link_libraries(${Target} PRIVATE OrvixHost)
