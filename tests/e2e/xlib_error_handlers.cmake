# The owner of Xlib's error handlers against a private X server.
add_e2e_test(xlib_error_handlers_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xlib_error_handlers_test.cpp
  LIBRARIES platform_x11)
