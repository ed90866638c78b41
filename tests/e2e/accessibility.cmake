# What a screen reader sees of Trivane, Osmeric and snowman's error box, through the real AT-SPI
# bus of a D-Bus session of the test's own (harness/private_dbus_session.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0)
find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)

add_library(e2e_accessibility ${CMAKE_CURRENT_SOURCE_DIR}/harness/accessibility_bus.cpp)
target_include_directories(e2e_accessibility PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(e2e_accessibility PUBLIC PkgConfig::ATSPI)

add_e2e_test(accessibility_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/accessibility_e2e_test.cpp
  LIBRARIES e2e_accessibility trivane_e2e_support directx8_services_testing
  DEPENDS Trivane Osmeric scripted_input_devices_preload
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/harness/private_dbus_session.sh)
target_compile_definitions(accessibility_e2e_test PRIVATE
  TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>"
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  SCRIPTED_INPUT_PRELOAD="$<TARGET_FILE:scripted_input_devices_preload>")

add_e2e_test(snowman_box_accessibility_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snowman_box_accessibility_test.cpp
  LIBRARIES e2e_accessibility runtime_testing
  DEPENDS snowman
  # Under the sanitizers: the AT-SPI library's allocations, made while it reads zenity's box, are
  # traced through GLib, which keeps no frame pointers, so that its suppression finds them by their
  # library. Apart from the tests of our Qt programs, which it would slow.
  ENVIRONMENT ASAN_OPTIONS=fast_unwind_on_malloc=0
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/harness/private_dbus_session.sh)
target_compile_definitions(snowman_box_accessibility_e2e_test PRIVATE SNOWMAN_PATH="$<TARGET_FILE:snowman>")
