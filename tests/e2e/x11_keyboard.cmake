# The X11 keyboard backend against a private X server.
add_e2e_test(x11_keyboard_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x11_keyboard_test.cpp
  LIBRARIES directx8_services_testing)
