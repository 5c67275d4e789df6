# The in-process NDI fake of the tests drives the receiver thread; no test framework needed.
target_sources(${Name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests/Support/FakeNdiRuntime.cpp)
target_include_directories(${Name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
