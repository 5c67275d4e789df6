# The headless world with the play director; the tests' fake talent video stands in for NDI.
target_link_libraries(${Name} PRIVATE OrvixHost OrvixTestDoubles)
