# Osmeric in a private X server with a window manager.
add_e2e_test(osmeric_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_e2e_test.cpp
  DEPENDS Osmeric)
target_compile_definitions(osmeric_e2e_test PRIVATE
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  SCREENSHOT_FOLDER="${CMAKE_CURRENT_BINARY_DIR}")
