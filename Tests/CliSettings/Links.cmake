# The settings command runs in-process; it needs the orvix-link command library.
target_link_libraries(${Target} PRIVATE OrvixHost OrvixCliCommands)
