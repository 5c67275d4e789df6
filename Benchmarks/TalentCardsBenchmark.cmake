# The headless world with the play director; the tests' fake talent video stands in for NDI.
target_include_directories(${Name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
target_link_libraries(${Name} PRIVATE OrvixHost)
