# The three programs started from an installed tree: here from the install into a DESTDIR, which
# the package tests make; scripts/check-package starts snowman from the unpacked Debian package
# too.
add_executable(installed_programs_e2e_test ${CMAKE_CURRENT_SOURCE_DIR}/installed_programs_e2e_test.cpp)
target_link_libraries(installed_programs_e2e_test PRIVATE snowman_e2e_support GTest::gtest GTest::gtest_main)
gtest_discover_tests(installed_programs_e2e_test
  DISCOVERY_MODE PRE_TEST
  TEST_PREFIX installed.
  PROPERTIES ENVIRONMENT "PROGRAM_PREFIX=${INSTALLED_ROOT}/usr" FIXTURES_REQUIRED installed LABELS package)
