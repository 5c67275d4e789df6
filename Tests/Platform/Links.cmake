# Small libraries built only to be loaded by the dynamic-loading tests. They go to a folder of
# their own: beside the test program, Windows would find the companion without any widening.
set(OrvixTestLibraryFolder ${CMAKE_CURRENT_BINARY_DIR}/PlatformTestLibraries)
foreach(Library IN ITEMS Library Companion Dependent)
  add_library(OrvixTest${Library} SHARED ${CMAKE_CURRENT_LIST_DIR}/TestLibrary/Test${Library}.cpp)
  set_target_properties(OrvixTest${Library} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OrvixTestLibraryFolder}
    LIBRARY_OUTPUT_DIRECTORY ${OrvixTestLibraryFolder}
    WINDOWS_EXPORT_ALL_SYMBOLS ON
    BUILD_RPATH "$ORIGIN")
  orvix_warnings(OrvixTest${Library})
endforeach()
target_link_libraries(OrvixTestDependent PRIVATE OrvixTestCompanion)

add_dependencies(${Target} OrvixTestLibrary OrvixTestDependent)
target_compile_definitions(${Target} PRIVATE
  ORVIX_TEST_LIBRARY="$<TARGET_FILE:OrvixTestLibrary>"
  ORVIX_TEST_COMPANION="$<TARGET_FILE:OrvixTestCompanion>"
  ORVIX_TEST_DEPENDENT="$<TARGET_FILE:OrvixTestDependent>")

# How Windows searches for a library's own DLLs has no counterpart elsewhere.
if(WIN32)
  target_sources(${Target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Windows/DllSearchTest.cpp)
endif()
