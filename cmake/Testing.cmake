# add_unit_test(NAME SOURCES a.cpp b.cpp LIBRARIES lib... [ENVIRONMENT VAR=value...]
#               [LAUNCHER command...])
# Builds a GoogleTest executable and registers each of its tests with CTest; with LAUNCHER, each
# runs under that command (dbus-run-session --, say). With -DBUILD_TESTING=OFF (the Debian
# package's build) it adds nothing and GoogleTest is not needed.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(add_unit_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_LAUNCHER)
    # GoogleTest's discovery runs the tests through the target's emulator, cross-compiled or not.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
