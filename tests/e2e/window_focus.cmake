# Following one window's keyboard focus from its events, against a private X server.
add_e2e_test(window_focus_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/window_focus_test.cpp
  LIBRARIES platform_x11)
