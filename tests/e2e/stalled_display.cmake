# The three programs while the X server or the window manager does not answer.
add_e2e_test(stalled_display_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stalled_display_test.cpp
  LIBRARIES runtime_testing
  DEPENDS snowman Trivane Osmeric)
target_compile_definitions(stalled_display_test PRIVATE
  SNOWMAN_PATH="$<TARGET_FILE:snowman>"
  TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>"
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>")
