# The three programs started from an installed tree: once from the install into a DESTDIR, and
# snowman once more from the unpacked Debian package where this build makes one. The trees are
# made by the package tests.
add_executable(installed_programs_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/installed_programs_e2e_test.cpp)
target_link_libraries(installed_programs_e2e_test PRIVATE snowman_e2e_support GTest::gtest GTest::gtest_main)
gtest_discover_tests(installed_programs_e2e_test
  DISCOVERY_MODE PRE_TEST
  TEST_PREFIX installed.
  PROPERTIES ENVIRONMENT "PROGRAM_PREFIX=${INSTALLED_ROOT}/usr" FIXTURES_REQUIRED installed LABELS package)
if(UNPACKED_ROOT)
  gtest_discover_tests(installed_programs_e2e_test
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX unpacked.
    TEST_FILTER "*Snowman*"
    PROPERTIES ENVIRONMENT "PROGRAM_PREFIX=${UNPACKED_ROOT}/usr" FIXTURES_REQUIRED unpacked LABELS package)
endif()
