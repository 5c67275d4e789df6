# The synthetic talent lives in the headless host; the commands are run in-process.
target_link_libraries(${Target} PRIVATE OrvixCliCommands)
