# add_unit_test(NAME SOURCES a.cpp b.cpp LIBRARIES lib... [ENVIRONMENT VAR=value...])
# Builds a GoogleTest executable and registers each of its tests with CTest. With
# -DBUILD_TESTING=OFF (the Debian package's build) it adds nothing and GoogleTest is not needed.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(add_unit_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
