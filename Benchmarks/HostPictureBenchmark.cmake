# The headless host's renderer and pixel encoding.
target_link_libraries(${Name} PRIVATE OrvixHost)
