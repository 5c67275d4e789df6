target_link_libraries(${Target} PRIVATE OrvixHost)
# A death test runs the program again in a child process, which Wine does not do reliably.
set(NativeOnlyTests "FOrvixLinkHubTest.GetWithNoHubInstalledIsAContractError")
