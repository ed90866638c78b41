# The X11 keyboard backend against a private X server.
add_e2e_test(x11_keyboard_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x11_keyboard_test.cpp
  LIBRARIES directx8_services_testing)

# Not a test: prints how fast a key change reaches DXCallback.
add_executable(x11_keyboard_latency ${CMAKE_CURRENT_SOURCE_DIR}/x11_keyboard_latency.cpp)
target_link_libraries(x11_keyboard_latency PRIVATE e2e_harness directx8_services_testing)
