# GoogleTest for the test suites: Debian's installed libraries, or, for a cross build whose
# target has no packaged GoogleTest (Windows), built here from Debian's sources. Nothing is
# downloaded either way.
set(ORVIX_GOOGLETEST_SOURCE_DIR "" CACHE PATH "Build GoogleTest from these sources instead of the installed package")
if(ORVIX_GOOGLETEST_SOURCE_DIR)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORVIX_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Recent GoogleTest sources name their targets GTest::* themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gmock ALIAS gmock)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
