# "ndi source" and "ndi view" run in-process; no NDI runtime is used by these tests.
target_link_libraries(${Target} PRIVATE OrvixCliCommands)
